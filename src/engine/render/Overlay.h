#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace dustline {

/// A corner of a flat shape on the screen.
struct OverlayVertex {
    Vec2 position;  // pixels from the lower left
    Vec2 uv;        // (0, 0) is the picture's lower left
    Color color;    // multiplies the picture
};

/// A run of triangles drawn with one picture inside one clip rectangle.
struct OverlayBatch {
    std::shared_ptr<Texture> texture;         // null: plain colour
    Rect clip{{-1e9f, -1e9f}, {1e9f, 1e9f}};  // pixels from the lower left; nothing outside it is touched
    std::uint32_t first = 0;                  // into `indices`
    std::uint32_t count = 0;                  // indices, three a triangle
};

/// What the UI draws over the world in one frame: alpha-blended, without depth, in the order of its batches.
struct OverlayList {
    std::vector<OverlayVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<OverlayBatch> batches;

    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
    bool Empty() const { return batches.empty(); }
};

namespace Render {

/// Draws the list after every camera of this frame, lower sort orders first; it is forgotten after the frame.
void SubmitOverlay(int sortOrder, OverlayList list);
/// An empty list that keeps the memory of one drawn earlier, so that a steady UI allocates nothing.
OverlayList RecycledOverlay();

}  // namespace Render
}  // namespace dustline
