#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask.h"

namespace dustline {
namespace {

const Registered<ScrollView> kScrollView;
const Registered<RectMask> kRectMask;

/// The content's rectangle in the viewport's space.
Rect ContentInView(const RectLayout& content) {
    const Rect rect = content.LocalRect();
    const Vec2 at(content.GetTransform().LocalPosition());
    const Vec2 scale(content.GetTransform().LocalScale());
    return {at + rect.min * scale, at + rect.max * scale};
}

}  // namespace

void ScrollView::Describe(Members& members) {
    members.Field("content", content);
    members.Field("viewport", viewport);
    members.Field("horizontal", horizontal);
    members.Field("vertical", vertical);
    members.Field("scrollSensitivity", scrollSensitivity);
}

RectLayout* ScrollView::View() const { return viewport ? viewport.Get() : Owner().Get<RectLayout>().Get(); }

Vec2 ScrollView::Travel() const {
    const RectLayout* view = View();
    if (!content || !view) return Vec2(0);
    return glm::max(ContentInView(*content).Size() - view->Size(), Vec2(0));
}

/// Pins the content's upper left corner into the range where the content covers the viewport.
void ScrollView::KeepInside() {
    const RectLayout* view = View();
    if (!content || !view) return;
    content->Apply();
    const Rect inView = ContentInView(*content);
    const Rect shown = view->LocalRect();
    const Vec2 travel = Travel();
    // Left end: from shown.min.x - travel.x to shown.min.x; top: from shown.max.y to shown.max.y + travel.y.
    Vec2 shift(0);
    shift.x = Clamp(inView.min.x, shown.min.x - travel.x, shown.min.x) - inView.min.x;
    shift.y = Clamp(inView.max.y, shown.max.y, shown.max.y + travel.y) - inView.max.y;
    if (shift != Vec2(0)) {
        content->anchoredPosition += shift;
        content->Apply();
    }
}

Vec2 ScrollView::ScrollPosition() const {
    const RectLayout* view = View();
    if (!content || !view) return Vec2(0);
    const Rect inView = ContentInView(*content);
    const Rect shown = view->LocalRect();
    const Vec2 travel = Travel();
    return {travel.x > 0 ? (shown.min.x - inView.min.x) / travel.x : 0,
            travel.y > 0 ? (inView.max.y - shown.max.y) / travel.y : 0};
}

void ScrollView::SetScrollPosition(Vec2 position) {
    const RectLayout* view = View();
    if (!content || !view) return;
    const Vec2 travel = Travel();
    const Rect inView = ContentInView(*content);
    const Rect shown = view->LocalRect();
    const Vec2 wanted(shown.min.x - Clamp01(position.x) * travel.x, shown.max.y + Clamp01(position.y) * travel.y);
    content->anchoredPosition += Vec2(wanted.x - inView.min.x, wanted.y - inView.max.y);
    KeepInside();
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    RectLayout* view = View();
    if (!content || !view) return;
    dragStartContent_ = content->anchoredPosition;
    view->ScreenToLocal(event.position, dragStartPointer_);
}

void ScrollView::OnDrag(PointerEvent& event) {
    RectLayout* view = View();
    Vec2 pointer;
    if (!content || !view || !view->ScreenToLocal(event.position, pointer)) return;
    const Vec2 moved = pointer - dragStartPointer_;
    content->anchoredPosition = dragStartContent_ + Vec2(horizontal ? moved.x : 0, vertical ? moved.y : 0);
    KeepInside();
}

void ScrollView::OnScroll(PointerEvent& event) {
    if (!content) return;
    // A notch away from the user shows what lies above.
    const float distance = -event.scroll * scrollSensitivity;
    content->anchoredPosition += vertical ? Vec2(0, distance) : Vec2(-distance, 0);
    KeepInside();
}

}  // namespace dustline
