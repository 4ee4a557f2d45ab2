#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace dustline {

class Graphic;

/// What the controls share: they can be switched off, and they show a press by tinting their graphic and shrinking.
class Selectable : public Component,
                   public PointerDownReceiver,
                   public PointerUpReceiver,
                   public PointerEnterReceiver,
                   public PointerExitReceiver {
public:
    bool interactable = true;
    /// The graphic that is tinted; empty: the first graphic on its object.
    Ref<Graphic> targetGraphic;
    Color normalColor = kWhite;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// The object's scale while pressed, as a share of its own; 1 does not move it.
    float pressedScale = 0.94f;
    float reactionTime = 0.08f;  // s, real time, for the tint and the scale to follow a press

    void Describe(Members& members) override;

    /// Interactable, and not switched off by a group above it.
    bool IsInteractable() const;
    /// Held down by at least one pointer that is still over it.
    bool IsPressed() const { return pressedBy_ > 0 && inside_ > 0; }

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    Graphic* Target() const;
    void ApplyScale(float factor);

    int pressedBy_ = 0;
    int inside_ = 0;
    float scaleFactor_ = 1;
    Vec3 restingScale_{1};
};

}  // namespace dustline
