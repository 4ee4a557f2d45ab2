#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace dustline {

class SceneObject;

/// One pointer's event. Each finger is a pointer of its own; pointer 0 is the mouse.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position;       // pixels from the lower left
    Vec2 delta;          // since the last frame
    Vec2 pressPosition;  // where the press began
    float scroll = 0;    // wheel notches, for scroll events
    /// The object that received the press, if any.
    Ref<SceneObject> pressed;
    /// A receiver may mark the event as used; the UI passes it on either way.
    bool used = false;
};

// A component receives a kind of event by implementing its interface. An event goes to the object under the pointer,
// or else to its nearest ancestor that has a receiver; every running receiver on that object gets it.

class PointerDownReceiver {
public:
    virtual void OnPointerDown(PointerEvent& event) = 0;

protected:
    ~PointerDownReceiver() = default;
};

/// For the object that received the press, wherever the pointer is let go.
class PointerUpReceiver {
public:
    virtual void OnPointerUp(PointerEvent& event) = 0;

protected:
    ~PointerUpReceiver() = default;
};

/// A press let go over the object that received it, without a drag in between.
class PointerClickReceiver {
public:
    virtual void OnPointerClick(PointerEvent& event) = 0;

protected:
    ~PointerClickReceiver() = default;
};

/// Sent to the object and every ancestor that the pointer comes onto or leaves; a finger leaves when it lifts.
class PointerEnterReceiver {
public:
    virtual void OnPointerEnter(PointerEvent& event) = 0;

protected:
    ~PointerEnterReceiver() = default;
};

class PointerExitReceiver {
public:
    virtual void OnPointerExit(PointerEvent& event) = 0;

protected:
    ~PointerExitReceiver() = default;
};

/// A drag begins when the pointer has moved `Ui::kDragThreshold` pixels from where it was pressed.
class DragReceiver {
public:
    virtual void OnBeginDrag(PointerEvent&) {}
    virtual void OnDrag(PointerEvent& event) = 0;
    virtual void OnEndDrag(PointerEvent&) {}

protected:
    ~DragReceiver() = default;
};

class ScrollReceiver {
public:
    virtual void OnScroll(PointerEvent& event) = 0;

protected:
    ~ScrollReceiver() = default;
};

/// A press selects the nearest object with this receiver, and deselects the one selected before.
class SelectReceiver {
public:
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

protected:
    ~SelectReceiver() = default;
};

}  // namespace dustline
