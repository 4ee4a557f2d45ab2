#pragma once

#include <string>

#include "engine/core/Json.h"
#include "engine/scene/Ref.h"

namespace dustline {

class Component;
class SceneObject;

/// A field that wires a control to a handler. In a template: "OnRetryClick", or
/// {"handler": "OnSelect", "argument": 1, "target": "Editor"}. The receiver is the nearest component with that
/// handler on the target or its ancestors; the target is the control's own object unless one is named.
struct HandlerCall {
    std::string handler;
    Json argument;
    Ref<SceneObject> target;

    /// Passes the stored argument or, without one, `value` (a slider's position, a field's text).
    /// Does nothing when no handler is named; an error in the handler is logged.
    void Invoke(const Component& sender, const Json& value = {}) const;
    Component* Receiver(const Component& sender) const;
};

}  // namespace dustline
