/*
 * Small components that arrange, size or listen for the object they sit on. The two centring ones
 * share `CenterAlong` and, like the grid, do their work on the first frame and again when their
 * handler is called; the resize runs only when asked. `ShrinkToFit` is driven by the layout pass
 * instead. The sound and swipe components react to the pointer.
 */
#include "screens/widgets/Layouts.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/scene/Members.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectLayout.h"

namespace dustline {
namespace {

const Registered<VerticallyCenterChildren> kVerticallyCenterChildren;
const Registered<HorizontallyCenterChildren> kHorizontallyCenterChildren;
const Registered<VerticalResizeByChildren> kVerticalResizeByChildren;
const Registered<ShrinkToFit> kShrinkToFit;
const Registered<GridLayoutDynamicCellSize> kGridLayoutDynamicCellSize;
const Registered<PlaySoundWhenPressed> kPlaySoundWhenPressed;
const Registered<SwipeDetector> kSwipeDetector;

/// The active children that are laid out, with their rectangles.
std::vector<Ref<RectLayout>> ActiveChildRects(const SceneObject& parent) {
    std::vector<Ref<RectLayout>> rects;
    for (const Transform* child : parent.GetTransform().Children()) {
        if (!child->Owner().ActiveSelf()) continue;
        if (Ref<RectLayout> rect = child->Owner().Get<RectLayout>()) rects.push_back(rect);
    }
    return rects;
}

/// Places the children one after the other along `axis`, the whole centred; `direction` is +1 or -1.
void CenterAlong(const SceneObject& parent, int axis, float direction, float spacing) {
    const std::vector<Ref<RectLayout>> rects = ActiveChildRects(parent);
    // Besides having nothing to place, an empty list would make the unsigned `size() - 1` below
    // wrap round to a huge number.
    if (rects.empty()) return;
    float total = spacing * static_cast<float>(rects.size() - 1);
    for (const Ref<RectLayout>& rect : rects) total += rect->Size()[axis];
    // Each position is that of a child's leading edge, not its middle. Widths 100 and 50 with
    // spacing 15 make 165: the first child goes to -82.5, the second to -82.5 + 115 = 32.5, and
    // the row ends at 82.5.
    float at = -direction * total / 2;
    for (const Ref<RectLayout>& rect : rects) {
        rect->anchoredPosition[axis] = at;
        at += direction * (rect->Size()[axis] + spacing);
    }
}

}  // namespace

void VerticallyCenterChildren::Describe(Members& members) {
    members.Field("Spacing", Spacing);
    members.Handler("Center", &VerticallyCenterChildren::Center);
}

// Axis 0 is x, and +1 runs it to the right.
void VerticallyCenterChildren::Center() { CenterAlong(Owner(), 0, 1, Spacing); }

void HorizontallyCenterChildren::Describe(Members& members) {
    members.Field("Spacing", Spacing);
    members.Handler("Center", &HorizontallyCenterChildren::Center);
}

// Axis 1 is y, which grows upwards, so -1 starts at the top and runs down.
void HorizontallyCenterChildren::Center() { CenterAlong(Owner(), 1, -1, Spacing); }

void ShrinkToFit::Describe(Members& members) { members.Field("Margin", Margin); }

void ShrinkToFit::FitSize() {
    const Ref<RectLayout> own = Owner().Get<RectLayout>();
    const Ref<SceneObject> parent = Owner().Parent();
    const Ref<RectLayout> room = parent ? parent->Get<RectLayout>() : Ref<RectLayout>();
    if (!own || !room) return;
    const Vec2 size = own->Size();
    // The margin is taken off twice, once for each side.
    const Vec2 free = room->LocalRect().Size() - Vec2(2 * Margin);
    // A rectangle without a size would mean dividing by zero, and a parent smaller than its
    // margins would give a zero or negative scale; in both cases the old scale stays.
    if (size.x <= 0 || size.y <= 0 || free.x <= 0 || free.y <= 0) return;
    // A 1000 by 500 panel with 800 by 552 free gets min(1, 0.8, 1.104) = 0.8. The scale is worked
    // out anew rather than multiplied onto the last one, so it returns to 1 when there is room
    // again.
    const float scale = std::min({1.0f, free.x / size.x, free.y / size.y});
    GetTransform().SetLocalScale({scale, scale, 1});
}

void VerticalResizeByChildren::Describe(Members& members) {
    members.Field("Spacing", Spacing);
    members.Handler("Resize", &VerticalResizeByChildren::Resize);
}

void VerticalResizeByChildren::Resize() {
    const Ref<RectLayout> own = Owner().Get<RectLayout>();
    if (!own) return;
    float width = 0;
    int count = 0;
    for (const Transform* child : Owner().GetTransform().Children()) {
        // Every child counts for the spacing, also an inactive one or one without any width,
        // unlike in `CenterAlong`.
        ++count;
        const SceneObject& object = child->Owner();
        const Ref<RectLayout> rect = object.Get<RectLayout>();
        const float childWidth = rect ? rect->Size().x : 0;
        if (childWidth > 0) {
            width += childWidth;
        } else if (const Ref<Label> label = object.Get<Label>()) {
            width += label->PreferredSize().x;
        }
    }
    // Children of 100 and 40 with spacing 10 make 150. Without children the count is held at 0, so
    // the spacing can't turn the width negative.
    width += Spacing * static_cast<float>(std::max(count - 1, 0));
    own->SetSize({width, own->Size().y});
}

void GridLayoutDynamicCellSize::Describe(Members& members) {
    members.Field("ColumnCount", ColumnCount);
    members.Field("RowCount", RowCount);
    members.Handler("FitContent", &GridLayoutDynamicCellSize::FitContent);
}

void GridLayoutDynamicCellSize::FitContent() {
    const Ref<RectLayout> own = Owner().Get<RectLayout>();
    const Ref<GridLayout> grid = Owner().Get<GridLayout>();
    // Counts come from the described fields, so zero or less is turned away before the division.
    if (!own || !grid || ColumnCount <= 0 || RowCount <= 0) return;
    const Vec2 size = own->Size();
    // A 300 by 200 rectangle with 3 columns and 2 rows gets cells of 100 by 100.
    grid->cellSize = {size.x / static_cast<float>(ColumnCount), size.y / static_cast<float>(RowCount)};
}

void PlaySoundWhenPressed::OnFirstFrame() { source_ = Owner().Get<AudioSource>(); }

void PlaySoundWhenPressed::OnPointerDown(PointerEvent&) {
    if (!source_) return;
    // Stopping first makes each press start the sound from its beginning.
    source_->Stop();
    source_->Play();
}

void PlaySoundWhenPressed::OnPointerUp(PointerEvent&) {
    if (source_) source_->Stop();
}

void SwipeDetector::OnUpdate() {
    // The press is noted before the release is looked at, so a press and release within one frame
    // measure from the new point and not from an older one.
    if (Input::PointerPressed()) downPoint_ = Input::PointerPosition();
    if (!Input::PointerReleased()) return;
    const float dx = Input::PointerPosition().x - downPoint_.x;
    // From x = 100 to x = 60 the callback gets -40; a move of exactly 30 is not reported. An empty
    // `std::function` would throw when called, hence the test.
    if (std::abs(dx) > kMinimumSwipe && OnSwipe) OnSwipe(dx);
}

}  // namespace dustline
