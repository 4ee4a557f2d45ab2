/*
 * Works out UI rectangles by walking up the object tree: LocalRect takes the parent's size from
 * ParentRect, which asks the parent's own LocalRect in turn, up to a screen canvas or an object
 * without a parent. No rectangle is stored, so a size follows the current fields at once. The
 * position is different: Apply turns the fields into the transform's x and y, and the screen
 * queries read that transform, so a changed anchor or position shows in them only after Apply.
 */
#include "engine/ui/RectLayout.h"

#include <algorithm>

#include "engine/scene/Members.h"
#include "engine/ui/Canvas.h"

namespace dustline {
namespace {

const Registered<RectLayout> kRectLayout;

/// A top canvas on the screen takes the screen's size, whatever its fields say.
const Canvas* ScreenRoot(const SceneObject& object) {
    const Ref<Canvas> canvas = object.Get<Canvas>();
    return canvas && canvas->mode == CanvasMode::Screen && &canvas->Root() == canvas.Get() ? canvas.Get() : nullptr;
}

// Puts the pivot at the origin: a size of (200, 100) with pivot (0.5, 0) spans from (-100, 0) to
// (100, 100).
Rect Around(Vec2 size, Vec2 pivot) { return {-pivot * size, (Vec2(1) - pivot) * size}; }

}  // namespace

void RectLayout::Describe(Members& members) {
    members.Field("anchorMin", anchorMin);
    members.Field("anchorMax", anchorMax);
    members.Field("pivot", pivot);
    members.Field("anchoredPosition", anchoredPosition);
    members.Field("sizeDelta", sizeDelta);
}

Rect ParentRect(const SceneObject& object) {
    const Ref<SceneObject> parent = object.Parent();
    if (!parent) return {};
    if (const Ref<RectLayout> layout = parent->Get<RectLayout>()) return layout->LocalRect();
    // The parent canvas has no RectLayout here and so no pivot; its rectangle is centred on its
    // origin.
    if (const Canvas* canvas = ScreenRoot(*parent)) return Around(canvas->Size(), Vec2(0.5f));
    if (parent->GetInParents<Canvas>()) {
        // A plain object inside a canvas passes on its own parent's rectangle, seen from where it sits.
        const Rect above = ParentRect(*parent);
        const Vec2 at(parent->GetTransform().LocalPosition());
        // A rectangle spanning -100 to 100 in x, seen from an object at x 30, spans -130 to 70.
        return {above.min - at, above.max - at};
    }
    return {};
}

Rect RectLayout::LocalRect() const {
    if (const Canvas* canvas = ScreenRoot(Owner())) return Around(canvas->Size(), pivot);
    const Vec2 parentSize = ParentRect(Owner()).Size();
    // With a parent 400 wide, anchors at 0.25 and 0.75 and a sizeDelta of 20, the width is 0.5 *
    // 400 + 20 = 220. Equal anchors span nothing, so sizeDelta is then the whole size.
    return Around((anchorMax - anchorMin) * parentSize + sizeDelta, pivot);
}

void RectLayout::SetSize(Vec2 size) {
    const Vec2 parentSize = ParentRect(Owner()).Size();
    // Solves the sum in LocalRect for sizeDelta: a wanted width of 300 where the anchors span 200
    // leaves 100.
    sizeDelta = size - (anchorMax - anchorMin) * parentSize;
    Apply();
}

void RectLayout::SetAnchors(Vec2 anchor) {
    // Read before the anchors change, because the size depends on them.
    const Vec2 size = Size();
    const Rect parent = ParentRect(Owner());
    const Vec3 local = GetTransform().LocalPosition();
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    // Solves the sum in Apply for anchoredPosition, so that the pivot stays put. With a parent
    // from -200 to 200, the anchor at 0 and the pivot at 50, it becomes 50 - (-200) = 250.
    anchoredPosition = Vec2(local) - (parent.min + parent.Size() * anchor);
    Apply();
}

void RectLayout::Apply() {
    if (ScreenRoot(Owner())) return;
    // A top canvas of any mode has no rectangle above it to be placed against, so its transform
    // keeps its position.
    if (Ref<Canvas> canvas = Owner().Get<Canvas>(); canvas && &canvas->Root() == canvas.Get()) return;
    const Rect parent = ParentRect(Owner());
    // The point between the anchors at the pivot's share: anchors 0.25 and 0.75 with pivot 0 in a
    // parent from -200 to 200 give -200 + 400 * 0.25 = -100.
    const Vec2 reference = parent.min + parent.Size() * (anchorMin + (anchorMax - anchorMin) * pivot);
    const Vec2 position = reference + anchoredPosition;
    Transform& transform = GetTransform();
    const Vec3 local = transform.LocalPosition();
    // Writes only a real change, so repeated calls leave a settled transform alone; z is kept as
    // it was.
    if (local.x != position.x || local.y != position.y) transform.SetLocalPosition(Vec3(position, local.z));
}

Canvas* RectLayout::GetCanvas() const { return Owner().GetInParents<Canvas>().Get(); }

std::array<Vec2, 4> RectLayout::ScreenCorners() const {
    const Canvas* canvas = GetCanvas();
    if (!canvas) return {};
    const Rect rect = LocalRect();
    const Mat4& world = GetTransform().LocalToWorld();
    const Vec2 local[4] = {rect.min, {rect.min.x, rect.max.y}, rect.max, {rect.max.x, rect.min.y}};
    std::array<Vec2, 4> corners;
    // Each corner is projected by itself, since rotation can turn the rectangle on the screen. The
    // top canvas does the projection, also for an object in a nested one.
    for (int i = 0; i < 4; ++i) corners[i] = canvas->Root().WorldToScreen(TransformPoint(world, Vec3(local[i], 0)));
    return corners;
}

Rect RectLayout::ScreenRect() const {
    const std::array<Vec2, 4> corners = ScreenCorners();
    // Starts from a real corner; starting from zero would stretch the result to the screen's
    // origin.
    Rect rect{corners[0], corners[0]};
    for (const Vec2& corner : corners) {
        rect.min = glm::min(rect.min, corner);
        rect.max = glm::max(rect.max, corner);
    }
    return rect;
}

Vec2 RectLayout::ScreenPosition() const {
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->Root().WorldToScreen(GetTransform().Position()) : Vec2();
}

bool RectLayout::ScreenToLocal(Vec2 screen, Vec2& local) const {
    const Canvas* canvas = GetCanvas();
    Ray ray;
    if (!canvas || !canvas->Root().ScreenRay(screen, ray)) return false;
    // In its own space the rectangle lies in the plane z = 0, so rotation and scale need no
    // further care.
    const Mat4 toLocal = Inverse(GetTransform().LocalToWorld());
    const Vec3 origin = TransformPoint(toLocal, ray.origin);
    const Vec3 direction = TransformVector(toLocal, ray.direction);
    // The ray runs along the plane and meets it nowhere, or too far off to divide by.
    if (std::abs(direction.z) < 1e-9f) return false;
    const float t = -origin.z / direction.z;
    // The plane lies behind the ray's start. As with the other failures, `local` keeps its old
    // value.
    if (t < 0) return false;
    local = Vec2(origin + direction * t);
    return true;
}

bool RectLayout::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    if (!ScreenToLocal(screen, local)) return false;
    const Rect rect = LocalRect();
    // Compared in local space, so a rotated rectangle is tested by its true shape and not by
    // ScreenRect; the edges count as inside.
    return local.x >= rect.min.x && local.x <= rect.max.x && local.y >= rect.min.y && local.y <= rect.max.y;
}

}  // namespace dustline
