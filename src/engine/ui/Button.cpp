/*
 * Turns taps on two controls into calls, first to the handler set in a template and then to the
 * code listening on the signal, and drops a tap on a control that is not running or not
 * interactable.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Members.h"
#include "engine/ui/Graphic.h"

namespace dustline {
namespace {
const Registered<Button> kButton;
const Registered<Toggle> kToggle;
}  // namespace

void Button::Describe(Members& members) {
    Selectable::Describe(members);
    members.Field("onClick", onClick);
    members.Handler("Click", &Button::Click);
}

void Button::OnPointerClick(PointerEvent&) { Click(); }

void Button::Click() {
    if (!Running() || !IsInteractable()) return;
    onClick.Invoke(*this);
    clicked_.Emit();
}

void Toggle::Describe(Members& members) {
    Selectable::Describe(members);
    members.Field("isOn", isOn);
    members.Field("graphic", graphic);
    members.Field("onValueChanged", onValueChanged);
    members.Handler("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (Running() && IsInteractable()) SetIsOn(!isOn);
}

void Toggle::SetIsOnQuietly(bool on) {
    isOn = on;
    ShowState();
}

void Toggle::SetIsOn(bool on) {
    // A handler that sets the same state again ends here, so two toggles that copy each other do
    // not call back forever.
    if (on == isOn) return;
    SetIsOnQuietly(on);
    onValueChanged.Invoke(*this, Json(on));
    changed_.Emit(on);
}

void Toggle::ShowState() {
    if (graphic) graphic->SetEnabled(isOn);
}

}  // namespace dustline
