/*
 * Scrolls by changing the content's anchoredPosition and then calling KeepInside, which applies
 * the layout and pushes the content back into its range. Drags, the wheel and the glide go through
 * MoveContent, which also reports the part of a move that the range refused. OnDrag measures a
 * velocity, and OnUpdate spends it once the drag has ended. Positions are in the viewport's space,
 * where y grows upwards, so the content moves up to show what lies further down.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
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
    // This position is counted in the space of the content's parent, so the content must be a
    // direct child of the viewport.
    const Vec2 at(content.GetTransform().LocalPosition());
    const Vec2 scale(content.GetTransform().LocalScale());
    // With the content at 10, a rectangle from -50 to 50 and a scale of 2, this spans -90 to 110.
    return {at + rect.min * scale, at + rect.max * scale};
}

}  // namespace

void ScrollView::Describe(Members& members) {
    members.Field("content", content);
    members.Field("viewport", viewport);
    members.Field("horizontal", horizontal);
    members.Field("vertical", vertical);
    members.Field("scrollSensitivity", scrollSensitivity);
    members.Field("deceleration", deceleration);
}

// Null when there is neither a viewport nor a RectLayout on its own object, so the callers check
// it.
RectLayout* ScrollView::View() const { return viewport ? viewport.Get() : Owner().Get<RectLayout>().Get(); }

Vec2 ScrollView::Travel() const {
    const RectLayout* view = View();
    if (!content || !view) return Vec2(0);
    // Content 500 high in a viewport 200 high travels 300. Content that fits travels 0 and not
    // less, which keeps the lower bounds in KeepInside from passing the upper ones.
    return glm::max(ContentInView(*content).Size() - view->Size(), Vec2(0));
}

/// Pins the content's upper left corner into the range where the content covers the viewport.
void ScrollView::KeepInside() {
    const RectLayout* view = View();
    if (!content || !view) return;
    // The range is checked against the transform, so fields changed just before must reach it
    // first.
    content->Apply();
    const Rect inView = ContentInView(*content);
    const Rect shown = view->LocalRect();
    const Vec2 travel = Travel();
    // Left end: from shown.min.x - travel.x to shown.min.x; top: from shown.max.y to shown.max.y + travel.y.
    Vec2 shift(0);
    shift.x = Clamp(inView.min.x, shown.min.x - travel.x, shown.min.x) - inView.min.x;
    // With the viewport's top at 100 and a travel of 300, the content's top may lie from 100 to
    // 400: at 450 it shifts by -50, at 60 by 40. Both axes are kept inside, even one that does not
    // scroll.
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
    // An axis without travel reads 0 and avoids a division by zero.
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
    // Adds the difference, since anchoredPosition counts from the content's anchors and not from
    // the viewport's edge.
    content->anchoredPosition += Vec2(wanted.x - inView.min.x, wanted.y - inView.max.y);
    KeepInside();
}

Vec2 ScrollView::MoveContent(Vec2 shift) {
    if (!content) return shift;
    // Cleared before the result is formed, so a move along a locked axis does not count as
    // blocked.
    shift *= Vec2(horizontal ? 1 : 0, vertical ? 1 : 0);
    const Vec2 before = content->anchoredPosition;
    content->anchoredPosition += shift;
    KeepInside();
    // Asked for 50 with only 20 left to the edge, it returns 30.
    return shift - (content->anchoredPosition - before);
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    RectLayout* view = View();
    if (!content || !view) return;
    // OnDrag measures from these starting points and not from the last event, so a pointer dragged
    // past an edge must come back to where the content stopped before the content follows again.
    dragStartContent_ = content->anchoredPosition;
    view->ScreenToLocal(event.position, dragStartPointer_);
    dragging_ = true;
    velocity_ = Vec2(0);
}

void ScrollView::OnDrag(PointerEvent& event) {
    RectLayout* view = View();
    Vec2 pointer;
    if (!content || !view || !view->ScreenToLocal(event.position, pointer)) return;
    const Vec2 before = content->anchoredPosition;
    // MoveContent takes a shift, so the current position is subtracted from the wanted one.
    MoveContent(dragStartContent_ + (pointer - dragStartPointer_) - before);
    // The speed of the last moves, smoothed, for the glide after the finger lifts.
    const float delta = Time::RealDelta();
    // Uses the move really made, so pushing against an edge builds up no speed. From rest, 10
    // units in 0.02 s are 500 a second, of which half, 250, is taken. A frame without time is
    // skipped, as it would divide by zero.
    if (delta > 0) velocity_ = Lerp(velocity_, (content->anchoredPosition - before) / delta, 0.5f);
}

void ScrollView::OnEndDrag(PointerEvent&) { dragging_ = false; }

void ScrollView::OnUpdate() {
    if (dragging_ || velocity_ == Vec2(0)) return;
    const float delta = Time::RealDelta();
    const Vec2 blocked = MoveContent(velocity_ * delta);
    // The power makes the slowing independent of the frame rate: with 0.135, half a second leaves
    // about 0.37 of the speed, in however many steps.
    velocity_ *= std::pow(Clamp01(deceleration), delta);
    // An edge stops the glide along its axis.
    for (int axis = 0; axis < 2; ++axis) {
        // The small tolerance absorbs rounding in MoveContent. Speeds under 1 are dropped because
        // the decay alone would creep on for long.
        if (std::abs(blocked[axis]) > 1e-3f || std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
    }
}

void ScrollView::OnScroll(PointerEvent& event) {
    // A notch away from the user shows what lies above.
    const float distance = -event.scroll * scrollSensitivity;
    velocity_ = Vec2(0);
    // With both axes enabled the wheel moves the vertical one. A scroll of -1 at a sensitivity of
    // 40 moves the content up by 40, or left by 40 when only the horizontal axis is left.
    MoveContent(vertical ? Vec2(0, distance) : Vec2(-distance, 0));
}

}  // namespace dustline
