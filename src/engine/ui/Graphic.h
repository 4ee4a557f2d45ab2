#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace dustline {

class RectLayout;
class Texture;

/// Triangles in a graphic's own space (its RectLayout's units, origin at the pivot), with one picture.
struct GraphicMesh {
    struct Vertex {
        Vec2 position;
        Vec2 uv;  // (0, 0) is the picture's lower left
        Color color;
    };

    std::shared_ptr<Texture> texture;  // null: plain colour
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    float pixelsPerUnit = 1;  // how large one unit shows on the screen, for text that must be sharp
    Vec2 screenOrigin;        // where its origin shows on the screen, in pixels

    /// Corners from the lower left, counter-clockwise; the uvs likewise.
    void AddQuad(Rect rect, Rect uv, Color color);
    void AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color);
    void Clear();
};

/// What the UI draws: a picture or a text inside its RectLayout. Unless `raycastTarget` is off, it also catches the
/// pointer, so that what lies beneath it does not get the press.
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;
    /// Set by the control that it belongs to (a pressed button's tint); multiplies `color`.
    Color tint = kWhite;

    void Describe(Members& members) override;

    RectLayout& Layout() const;
    /// Its colour with the tint and the alpha of the groups above it.
    Color DrawnColor() const;
    /// Running, on a canvas, and not faded out by a group.
    bool Visible() const;
    /// Some of its rectangle lies on the screen and inside every mask above it.
    bool OnScreen() const;

    /// Fills `mesh`, which comes empty with `pixelsPerUnit` set.
    virtual void Build(GraphicMesh& mesh) = 0;
    /// Whether a point of its own space catches the pointer; by default anything in its rectangle.
    virtual bool Catches(Vec2 local) const;

protected:
    void OnCreate() override;
};

}  // namespace dustline
