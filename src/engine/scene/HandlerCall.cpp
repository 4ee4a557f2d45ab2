/*
 * Carries a control's event to a named handler. `Read` fills the call from a template, and
 * `Invoke` looks for the receiver anew each time, climbing from the target, or from the sender's
 * object without one, through the parents.
 */
#include "engine/scene/HandlerCall.h"

#include "engine/core/Log.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"

namespace dustline {

void HandlerCall::Invoke(const Component& sender, const Json& value) const {
    if (handler.empty()) return;
    Component* receiver = Receiver(sender);
    if (!receiver) {
        Log::Error("Nothing on \"{}\" or above it has the handler {}", target ? target->Name() : sender.Name(),
                   handler);
        return;
    }
    // A stored argument wins: with 1 stored, a slider at 0.5 passes 1. A stored 0 or false also
    // wins, as only null counts as absent.
    const Json& passed = argument.IsNull() ? value : argument;
    Guarded([&] { receiver->CallHandler(handler, passed); });
}

Component* HandlerCall::Receiver(const Component& sender) const {
    // Tells a target that was set and has gone from one never set; only the latter falls back to
    // the sender's object.
    if (target.Id() != ObjectId() && !target) return nullptr;  // its target has gone
    for (const SceneObject* object = target ? target.Get() : &sender.Owner(); object; object = object->Parent().Get()) {
        for (const auto& component : object->Components()) {
            // On one object the first component in its list wins, running or not.
            if (component->HasHandler(handler)) return component.get();
        }
    }
    return nullptr;
}

void FieldTraits<HandlerCall>::Read(HandlerCall& field, const Json& value, const FieldSource& source) {
    field = HandlerCall();
    if (value.IsNull()) return;
    if (value.IsText()) {
        field.handler = value.AsText();
        return;
    }
    if (!value.IsObject()) throw Error("a handler is a name or {{\"handler\": ...}}, not {}", value.Dump());
    for (const std::string& key : value.Keys()) {
        // A misspelt key raises an error instead of being silently ignored.
        if (key != "handler" && key != "argument" && key != "target")
            throw Error("a handler has no \"{}\"; it has \"handler\", \"argument\" and \"target\"", key);
    }
    field.handler = value["handler"].AsText();
    field.argument = value["argument"];
    if (!value["target"].IsNull()) field.target = source.FindObject(value["target"].AsText());
}

void FieldTraits<HandlerCall>::Copy(HandlerCall& field, const HandlerCall& original, const CopyMap& copies) {
    field.handler = original.handler;
    field.argument = original.argument;
    // Only the reference needs `copies`; the name and argument are the same in every copy.
    FieldTraits<Ref<SceneObject>>::Copy(field.target, original.target, copies);
}

}  // namespace dustline
