#include "scenarios/harness/KeyboardListener.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "mvc/ContextRoot.h"

namespace dustline {
namespace {

const Registered<KeyboardListenerView> kKeyboardListenerView;

}  // namespace

void KeyboardListenerView::OnUpdate() {
    // Text that arrives without a key, from an input method or a script, counts as typed too.
    const std::string& typed = Input::TypedText();
    if (!typed.empty()) dispatcher.Dispatch(KeyboardEvent::KeyPressed, typed);
}

void KeyboardListenerMediator::OnRegister() {
    Listen(view->dispatcher, KeyboardEvent::KeyPressed, &KeyboardListenerMediator::OnKeyPressed);
}

void KeyboardListenerMediator::OnKeyPressed(const std::string& text) { Dispatch(text); }

void AddKeyboardListener::Execute() {
    SceneObject& listener = SceneObject::Create("KeyboardListener", contextRoot->GetTransform());
    listener.Add<KeyboardListenerView>();
}

}  // namespace dustline
