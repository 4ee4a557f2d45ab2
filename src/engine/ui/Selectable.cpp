/*
 * Counts the pointers that press and those that are inside, and lets OnUpdate turn the counts into
 * a tint and a scale over real time. The pointer methods change only the counts, so the look
 * follows at the next update. OnDisable clears the counts and restores the scale at once.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Time.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace dustline {

void Selectable::Describe(Members& members) {
    members.Field("interactable", interactable);
    members.Field("targetGraphic", targetGraphic);
    members.Field("normalColor", normalColor);
    members.Field("pressedColor", pressedColor);
    members.Field("disabledColor", disabledColor);
    members.Field("pressedScale", pressedScale);
    members.Field("reactionTime", reactionTime);
}

bool Selectable::IsInteractable() const { return interactable && GroupsOf(Owner()).interactable; }

// A pointer enters before it presses, and leaves after it lets go.
void Selectable::OnPointerDown(PointerEvent&) { ++pressedBy_; }

void Selectable::OnPointerUp(PointerEvent&) {
    // OnDisable may have cleared the count while a pointer was still down. A count below zero
    // would swallow the next press.
    if (pressedBy_ > 0) --pressedBy_;
}

void Selectable::OnPointerEnter(PointerEvent&) { ++inside_; }

void Selectable::OnPointerExit(PointerEvent&) {
    if (inside_ > 0) --inside_;
}

Graphic* Selectable::Target() const {
    if (targetGraphic) return targetGraphic.Get();
    return Owner().Get<Graphic>().Get();
}

void Selectable::ApplyScale(float factor) {
    if (factor == scaleFactor_) return;
    Transform& transform = GetTransform();
    // The scale is read only while nothing is applied; later the transform holds the shrunken
    // scale, and reading that would shrink it again with each step.
    if (scaleFactor_ == 1) restingScale_ = transform.LocalScale();
    scaleFactor_ = factor;
    transform.SetLocalScale(factor == 1 ? restingScale_ : restingScale_ * factor);
}

void Selectable::OnUpdate() {
    const bool usable = IsInteractable();
    const bool pressed = usable && IsPressed();
    const float step = reactionTime > 0 ? Clamp01(Time::RealDelta() / reactionTime) : 1;

    if (Graphic* target = Target()) {
        const Color wanted = !usable ? disabledColor : pressed ? pressedColor : normalColor;
        // Covers a share of what remains: 0.016 s of a reactionTime of 0.08 is a step of 0.2, so
        // the gap goes from 1 to 0.8 to 0.64.
        target->tint = step >= 1 ? wanted : target->tint + (wanted - target->tint) * step;
    }
    const float wantedScale = pressed ? pressedScale : 1;
    // The scale moves evenly instead: with 0.94 and a step of 0.2 it changes by 0.012 an update
    // and arrives after five.
    const float scale = MoveTowards(scaleFactor_, wantedScale, std::abs(1 - pressedScale) * step);
    // Snaps to the exact target, because ApplyScale compares with exactly 1 to restore the resting
    // scale.
    ApplyScale(std::abs(scale - wantedScale) < 1e-4f ? wantedScale : scale);
}

void Selectable::OnDisable() {
    pressedBy_ = inside_ = 0;
    ApplyScale(1);
}

}  // namespace dustline
