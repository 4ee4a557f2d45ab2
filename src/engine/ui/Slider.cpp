/*
 * Turns a pointer's place into a value, and a value into the anchors of the fill and the handle. A
 * press or drag runs through FollowPointer to SetValue, which constrains the number, shows it, and
 * then tells the handler before the signal. ShowValue writes only anchors; the parts move when
 * their layouts are next applied.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectLayout.h"

namespace dustline {
namespace {

const Registered<Slider> kSlider;

bool Horizontal(SliderDirection direction) {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
}
bool Reversed(SliderDirection direction) {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

}  // namespace

void Slider::Describe(Members& members) {
    // Without this call the fields for the tint and the press would be left out.
    Selectable::Describe(members);
    members.Field("minValue", minValue);
    members.Field("maxValue", maxValue);
    members.Field("value", value);
    members.Field("wholeNumbers", wholeNumbers);
    members.Field("direction", direction);
    members.Field("fillRect", fillRect);
    members.Field("handleRect", handleRect);
    members.Field("onValueChanged", onValueChanged);
    members.Handler("SetValue", &Slider::SetValue);
}

float Slider::Constrained(float newValue) const {
    // The ends may be given in either order: a minValue of 10 and a maxValue of 0 still clamp to 0
    // to 10.
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    newValue = Clamp(newValue, low, high);
    return wholeNumbers ? std::round(newValue) : newValue;
}

void Slider::SetValueQuietly(float newValue) {
    value = Constrained(newValue);
    ShowValue();
}

void Slider::SetValue(float newValue) {
    newValue = Constrained(newValue);
    // Compared after constraining, so with whole numbers a drag from 3.1 to 3.4 stays at 3 and
    // tells nobody.
    if (newValue == value) return;
    SetValueQuietly(newValue);
    onValueChanged.Invoke(*this, Json(value));
    changed_.Emit(value);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    // Swapped ends work too: from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
    return Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::OnPointerDown(PointerEvent& event) {
    // The base counts the press, which the tint depends on.
    Selectable::OnPointerDown(event);
    FollowPointer(event.position);
}

void Slider::OnDrag(PointerEvent& event) { FollowPointer(event.position); }

/// The value under the pointer, along the area that the handle or the fill moves in.
void Slider::FollowPointer(Vec2 screen) {
    if (!Running() || !IsInteractable()) return;
    const RectLayout* area = &*Owner().Get<RectLayout>();
    // The first part that is set decides, the handle before the fill. Its parent is the area to
    // measure, since the part's anchors are fractions of that rectangle. If the parent has no
    // RectLayout, the slider's own stays in use.
    for (const Ref<RectLayout>& part : {handleRect, fillRect}) {
        if (!part) continue;
        if (const Ref<SceneObject> parent = part->Owner().Parent()) {
            if (const Ref<RectLayout> layout = parent->Get<RectLayout>()) area = layout.Get();
            break;
        }
    }
    Vec2 local;
    if (!area || !area->ScreenToLocal(screen, local)) return;
    const Rect rect = area->LocalRect();
    // Keeps a flat area from dividing by zero.
    const Vec2 size = glm::max(rect.Size(), Vec2(1e-6f));
    // Counted from the lower left, so the area's pivot does not matter: 30 within -50 to 50 is a
    // share of 0.8.
    const Vec2 share = (local - rect.min) / size;
    float along = Clamp01(Horizontal(direction) ? share.x : share.y);
    // For top to bottom, a pointer at 0.75 of the height gives 0.25, which is 25 between 0 and
    // 100.
    if (Reversed(direction)) along = 1 - along;
    SetValue(LerpUnclamped(minValue, maxValue, along));
}

void Slider::ShowValue() {
    const float share = NormalizedValue();
    const int axis = Horizontal(direction) ? 0 : 1;
    const bool reversed = Reversed(direction);
    if (fillRect) {
        RectLayout& fill = *fillRect;
        // At a share of 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed. The anchors across
        // the slider are left alone.
        fill.anchorMin[axis] = reversed ? 1 - share : 0;
        fill.anchorMax[axis] = reversed ? 1 : share;
    }
    if (handleRect) {
        RectLayout& handle = *handleRect;
        // Equal anchors pin the handle to a point, so its size along the slider is its sizeDelta.
        handle.anchorMin[axis] = handle.anchorMax[axis] = reversed ? 1 - share : share;
    }
}

}  // namespace dustline
