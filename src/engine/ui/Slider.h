#pragma once

#include "engine/scene/HandlerCall.h"
#include "engine/scene/Signal.h"
#include "engine/ui/LayoutTree.h"
#include "engine/ui/Selectable.h"

namespace dustline {

class RectLayout;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between two ends, set by pressing or dragging along it. Its fill stretches to the value and its handle
/// sits there.
class Slider final : public Selectable, public DragReceiver, public LayoutStep {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectLayout> fillRect;
    Ref<RectLayout> handleRect;
    /// With the new value, unless the handler call holds an argument.
    HandlerCall onValueChanged;

    /// It keeps its size under the finger, which measures along it.
    Slider() { pressedScale = 1; }

    void Describe(Members& members) override;

    float Value() const { return value; }
    /// Clamped, and rounded for whole numbers; tells the handler when it changes.
    void SetValue(float newValue);
    void SetValueQuietly(float newValue);
    /// 0 to 1 between the ends.
    float NormalizedValue() const;
    Signal<float>& Changed() { return changed_; }

    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void FitSize() override { ShowValue(); }

protected:
    void OnCreate() override { ShowValue(); }

private:
    float Constrained(float newValue) const;
    void FollowPointer(Vec2 screen);
    void ShowValue();
    Signal<float> changed_;
};

}  // namespace dustline
