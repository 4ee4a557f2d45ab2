#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace dustline {

class Texture;

enum class ImageType {
    Simple,  // the picture stretched over the rectangle
    Sliced,  // nine parts: corners kept at their size, edges and middle stretched, for rounded panels
    Filled,  // only a share of the picture, for bars and radial timers
};

enum class FillMethod { Horizontal, Vertical, Radial };

/// A picture, tinted by its colour; without a picture, a plain rectangle of that colour.
class Image : public Graphic {
public:
    std::shared_ptr<Texture> sprite;
    /// The part of the picture to show, in uv from its lower left; in a template "uvMin" and "uvMax".
    Rect uvRect{{0, 0}, {1, 1}};
    ImageType type = ImageType::Simple;
    /// For a sliced image, in the picture's pixels: left, bottom, right, top.
    Vec4 border;
    /// Canvas units a picture's pixel takes in the corners of a sliced image.
    float pixelsPerUnit = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  // 0 to 1
    /// Horizontal and vertical fills grow from the left or the bottom, or, reversed, from the other end;
    /// a radial one clockwise from the top, or, reversed, anticlockwise.
    bool fillReversed = false;
    /// Keeps the picture's proportions, centred in the rectangle.
    bool preserveAspect = false;

    void Describe(Members& members) override;
    void Build(GraphicMesh& mesh) override;
    /// The picture's size in its pixels, for an image that should take it; (0, 0) without a picture.
    Vec2 NativeSize() const;
};

}  // namespace dustline
