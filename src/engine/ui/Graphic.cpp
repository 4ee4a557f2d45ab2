/*
 * Gives drawn UI objects their shared rules: quads for the mesh, the final colour, and the tests
 * for what shows and what catches the pointer. Colour and visibility are worked out from the
 * objects above at each call, so nothing needs telling when a parent changes. Layout raises an
 * error without a RectLayout, which OnCreate adds, while OnScreen and Catches answer false.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Application.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask.h"

namespace dustline {

void GraphicMesh::AddQuad(Rect rect, Rect uv, Color quadColor) {
    // Lower left, upper left, upper right, lower right; the uvs must follow the same order.
    const Vec2 corners[4] = {rect.min, {rect.min.x, rect.max.y}, rect.max, {rect.max.x, rect.min.y}};
    const Vec2 uvs[4] = {uv.min, {uv.min.x, uv.max.y}, uv.max, {uv.max.x, uv.min.y}};
    AddQuad(corners, uvs, quadColor);
}

void GraphicMesh::AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color quadColor) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], quadColor});
    // Two triangles that share the diagonal from the first corner to the third: after 4 earlier
    // vertices the indices are 4, 5, 6 and 4, 6, 7.
    for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + corner);
}

// Leaves pixelsPerUnit and screenOrigin as they are.
void GraphicMesh::Clear() {
    texture = nullptr;
    vertices.clear();
    indices.clear();
}

void Graphic::Describe(Members& members) {
    members.Field("color", color);
    members.Field("raycastTarget", raycastTarget);
}

void Graphic::OnCreate() {
    if (!Owner().Get<RectLayout>()) Owner().Add<RectLayout>();
}

RectLayout& Graphic::Layout() const {
    const Ref<RectLayout> layout = Owner().Get<RectLayout>();
    if (!layout) throw Error("the UI object \"{}\" has no RectLayout", Name());
    return *layout;
}

Color Graphic::DrawnColor() const {
    Color drawn = color * tint;
    drawn.a *= GroupsOf(Owner()).alpha;
    return drawn;
}

bool Graphic::Visible() const { return Running() && Owner().GetInParents<Canvas>() && DrawnColor().a > 0.001f; }

bool Graphic::OnScreen() const {
    const Ref<RectLayout> layout = Owner().Get<RectLayout>();
    if (!layout) return false;
    const Rect rect = layout->ScreenRect();
    const auto overlaps = [&](const Rect& other) {
        // Strict, so rectangles that only touch do not overlap.
        return rect.min.x < other.max.x && rect.max.x > other.min.x && rect.min.y < other.max.y &&
               rect.max.y > other.min.y;
    };
    if (!overlaps({Vec2(0), Application::ScreenSize()})) return false;
    // Begins at the parent, so a mask on the graphic's own object does not count. Each mask is
    // tested alone, not the area that they share.
    for (const SceneObject* at = Owner().Parent().Get(); at; at = at->Parent().Get()) {
        const Ref<RectMask> mask = at->Get<RectMask>();
        const Ref<RectLayout> masking = at->Get<RectLayout>();
        if (mask && mask->Enabled() && masking && !overlaps(masking->ScreenRect())) return false;
    }
    return true;
}

bool Graphic::Catches(Vec2 local) const {
    const Ref<RectLayout> layout = Owner().Get<RectLayout>();
    if (!layout) return false;
    const Rect rect = layout->LocalRect();
    return local.x >= rect.min.x && local.x <= rect.max.x && local.y >= rect.min.y && local.y <= rect.max.y;
}

}  // namespace dustline
