/*
 * Draws the UI by turning the visible graphics of each separate canvas into one list of
 * screen-space triangles for the renderer. After a fresh layout, each graphic builds its mesh in
 * its own space, and Append projects it and joins it to the list. Neighbours that share a texture
 * and a clip become one batch.
 */
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Overlay.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutTree.h"
#include "engine/ui/Ui.h"

namespace dustline {

bool WorldCanvasInView(const Canvas& root, Vec3 world);  // in WorldCanvas.cpp

namespace {

bool SameClip(const Rect& a, const Rect& b) { return a.min == b.min && a.max == b.max; }

/// Screen pixels per unit of the graphic's own space, along its height.
float PixelsPerUnit(const Canvas& root, const Mat4& world) {
    // Projects the origin and the point one unit up and measures between them: if they land 2
    // pixels apart, the result is 2. A collapsed or non-finite length gives 1, so that callers get
    // a usable positive scale.
    const Vec2 origin = root.WorldToScreen(TransformPoint(world, Vec3(0)));
    const Vec2 up = root.WorldToScreen(TransformPoint(world, Vec3(0, 1, 0)));
    const float length = glm::length(up - origin);
    return std::isfinite(length) && length > 1e-4f ? length : 1;
}

void Append(OverlayList& list, const GraphicMesh& mesh, const Canvas& root, const Mat4& world, const Rect& clip) {
    if (mesh.indices.empty()) return;
    const bool inWorld = root.mode == CanvasMode::World;
    const auto first = static_cast<std::uint32_t>(list.vertices.size());
    for (const GraphicMesh::Vertex& vertex : mesh.vertices) {
        const Vec3 point = TransformPoint(world, Vec3(vertex.position, 0));
        // One vertex out of view drops the whole graphic. Its vertices are taken back, and as no
        // index has been added yet, the list is as it was.
        if (inWorld && !WorldCanvasInView(root, point)) {
            list.vertices.resize(first);
            return;
        }
        list.vertices.push_back({root.WorldToScreen(point), vertex.uv, vertex.color});
    }
    const auto start = static_cast<std::uint32_t>(list.indices.size());
    // Mesh indices count from 0, so they are shifted past the vertices already there: with first =
    // 8, index 2 becomes 10.
    for (const std::uint32_t index : mesh.indices) list.indices.push_back(first + index);
    const auto count = static_cast<std::uint32_t>(mesh.indices.size());
    // Only the last batch may grow; joining an earlier one would draw this graphic beneath those
    // in between.
    if (!list.batches.empty() && list.batches.back().texture == mesh.texture &&
        SameClip(list.batches.back().clip, clip)) {
        list.batches.back().count += count;
    } else {
        list.batches.push_back({mesh.texture, clip, start, count});
    }
}

}  // namespace

namespace Ui {

void Draw() {
    Layout();
    GraphicMesh mesh;
    for (Canvas* canvas : SeparateCanvases()) {
        OverlayList list = Render::RecycledOverlay();
        const Canvas& root = canvas->Root();
        for (const DrawnGraphic& drawn : GraphicsOf(canvas->Owner())) {
            Graphic& graphic = *drawn.graphic;
            if (!graphic.Visible() || drawn.clip.Size().x <= 0 || drawn.clip.Size().y <= 0) continue;
            const Mat4& world = graphic.GetTransform().LocalToWorld();
            // One mesh serves all the graphics, so the previous one's contents must go first.
            mesh.Clear();
            mesh.pixelsPerUnit = PixelsPerUnit(root, world);
            mesh.screenOrigin = root.WorldToScreen(TransformPoint(world, Vec3(0)));
            Guarded([&] {
                graphic.Build(mesh);
                Append(list, mesh, root, world, drawn.clip);
            });
        }
        if (!list.Empty()) Render::SubmitOverlay(canvas->sortOrder, std::move(list));
    }
}

}  // namespace Ui
}  // namespace dustline
