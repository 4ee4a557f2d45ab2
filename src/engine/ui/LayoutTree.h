#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace dustline {

class Graphic;
class SceneObject;

/// Something that knows how large its object would like to be, such as a text or a layout group.
class SizeSource {
public:
    virtual Vec2 PreferredSize() const = 0;

protected:
    ~SizeSource() = default;
};

/// Something that sets the rectangles of its object or its children in the layout pass, top down: first the sizes
/// of an object (`FitSize`), then its own place, then its children's (`Arrange`).
class LayoutStep {
public:
    virtual void FitSize() {}
    virtual void Arrange() {}

protected:
    ~LayoutStep() = default;
};

/// What the object's size sources want, or else its rectangle's size.
Vec2 PreferredSizeOf(const SceneObject& object);

/// A graphic of a canvas and the screen rectangle that it is clipped to.
struct DrawnGraphic {
    Graphic* graphic;
    Rect clip;
};
/// A separate canvas's graphics in the order that they are drawn, without those of separate canvases inside it.
std::vector<DrawnGraphic> GraphicsOf(SceneObject& canvas);

}  // namespace dustline
