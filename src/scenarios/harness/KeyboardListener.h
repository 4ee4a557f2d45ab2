#pragma once

#include "mvc/Command.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"

// The test scenes' scenario keys: the text typed in one frame becomes an event of its own on the scene's context, so
// that a command bound to "1" runs when a 1 alone is typed, and "12" typed within one frame matches nothing.
namespace dustline {

enum class KeyboardEvent { KeyPressed };

/// Sends `KeyboardEvent::KeyPressed` with the frame's typed text whenever something was typed in the frame.
class KeyboardListenerView final : public View {
    void OnUpdate() override;
};

/// Sends the typed text on the context's dispatcher as an event without payload.
class KeyboardListenerMediator final : public Mediator<KeyboardListenerView> {
protected:
    void OnRegister() override;

private:
    void OnKeyPressed(const std::string& text);
};

/// Puts a "KeyboardListener" object with its view under the context's root.
class AddKeyboardListener final : public Command {
public:
    void Execute() override;
};

}  // namespace dustline
