#pragma once

#include <string>

#include "engine/scene/HandlerCall.h"
#include "engine/ui/Selectable.h"

namespace dustline {

class Graphic;
class Label;

enum class ContentType { Standard, Integer, Decimal };

/// A line of text that the player types into while it is selected (a press selects it). Return ends the editing.
class InputField final : public Selectable, public PointerClickReceiver, public SelectReceiver {
public:
    std::string text;
    /// Shows the text.
    Ref<Label> textLabel;
    /// Shown while the text is empty.
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // 0: none
    ContentType contentType = ContentType::Standard;
    /// With the text, after each change.
    HandlerCall onValueChanged;
    /// With the text, when the editing ends.
    HandlerCall onEndEdit;

    InputField() { pressedScale = 1; }

    void Describe(Members& members) override;

    const std::string& Text() const { return text; }
    /// Tells nobody.
    void SetText(std::string value);
    bool Editing() const { return editing_; }

    void OnPointerClick(PointerEvent&) override {}
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnCreate() override { Show(); }
    void OnUpdate() override;

private:
    bool Accepts(char32_t character, std::size_t at) const;
    void Show();
    bool editing_ = false;
};

}  // namespace dustline
