#pragma once

#include "engine/scene/HandlerCall.h"
#include "engine/scene/Signal.h"
#include "engine/ui/Selectable.h"

namespace dustline {

/// Calls its handler when it is tapped: pressed and let go over it, without a drag in between.
class Button final : public Selectable, public PointerClickReceiver {
public:
    HandlerCall onClick;

    void Describe(Members& members) override;
    void OnPointerClick(PointerEvent& event) override;
    /// As a tap does, if it is interactable.
    void Click();

    /// For code that listens; `onClick` is for templates.
    Signal<>& Clicked() { return clicked_; }

private:
    Signal<> clicked_;
};

/// A switch that a tap turns on or off; its graphic shows while it is on.
class Toggle final : public Selectable, public PointerClickReceiver {
public:
    bool isOn = true;
    Ref<Graphic> graphic;
    /// With the new state, unless the handler call holds an argument.
    HandlerCall onValueChanged;

    void Describe(Members& members) override;
    void OnPointerClick(PointerEvent& event) override;

    bool IsOn() const { return isOn; }
    /// Tells the handler when the state changes.
    void SetIsOn(bool on);
    /// Tells nobody.
    void SetIsOnQuietly(bool on);
    Signal<bool>& Changed() { return changed_; }

protected:
    void OnCreate() override { ShowState(); }

private:
    void ShowState();
    Signal<bool> changed_;
};

}  // namespace dustline
