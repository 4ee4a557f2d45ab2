/*
 * Edits one line of UTF-8 text at its end while the field is selected. OnSelect and OnDeselect
 * switch editing_, and OnUpdate does nothing beyond the base class's work without it. Each edited
 * frame appends the typed characters that pass the limit and Accepts, then applies Backspace,
 * redraws through Show and reports a change. Return only clears the selection; onEndEdit is sent
 * from OnDeselect.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Members.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"

namespace dustline {
namespace {

const Registered<InputField> kInputField;

constexpr double kCaretBlink = 0.5;  // s shown, then as long hidden

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the others counts code points:
    // "é" is two bytes but adds 1.
    for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xc0) != 0x80;
    return count;
}

void RemoveLastCharacter(std::string& text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Continuation bytes go first; removal stops once the lead byte is gone, so no broken
        // sequence stays behind.
        if ((byte & 0xc0) != 0x80) return;
    }
}

}  // namespace

void InputField::Describe(Members& members) {
    Selectable::Describe(members);
    members.Field("text", text);
    members.Field("textLabel", textLabel);
    members.Field("placeholder", placeholder);
    members.Field("characterLimit", characterLimit);
    members.Field("contentType", contentType);
    members.Field("onValueChanged", onValueChanged);
    members.Field("onEndEdit", onEndEdit);
}

void InputField::SetText(std::string value) {
    text = std::move(value);
    Show();
}

void InputField::OnSelect() {
    editing_ = IsInteractable();
    Show();
}

void InputField::OnDeselect() {
    // A field selected while not interactable never began editing, so it reports no end.
    if (!editing_) return;
    editing_ = false;
    Show();
    onEndEdit.Invoke(*this, Json(text));
}

bool InputField::Accepts(char32_t character, std::size_t at) const {
    if (character < ' ') return false;
    switch (contentType) {
        case ContentType::Integer: return (character >= '0' && character <= '9') || (character == '-' && at == 0);
        case ContentType::Decimal:
            return (character >= '0' && character <= '9') || (character == '-' && at == 0) ||
                   (character == '.' && text.find('.') == std::string::npos);
        case ContentType::Standard:
        default: return true;
    }
}

void InputField::OnUpdate() {
    Selectable::OnUpdate();
    if (!editing_) return;
    const std::string before = text;
    const std::string& typed = Input::TypedText();
    for (std::size_t at = 0; at < typed.size();) {
        const std::size_t start = at;
        const auto lead = static_cast<unsigned char>(typed[at++]);
        while (at < typed.size() && (static_cast<unsigned char>(typed[at]) & 0xc0) == 0x80) ++at;
        if (characterLimit > 0 && CharacterCount(text) >= static_cast<std::size_t>(characterLimit)) break;
        // Any character beyond ASCII is passed as 0x80, which Standard accepts and the numeric
        // types refuse.
        if (Accepts(lead < 0x80 ? lead : 0x80, CharacterCount(text))) text.append(typed, start, at - start);
    }
    if (Input::KeyPressed(Key::Backspace)) RemoveLastCharacter(text);
    Show();
    // Comparing with the text at the frame's start means a character typed and erased in one frame
    // reports nothing.
    if (text != before) onValueChanged.Invoke(*this, Json(text));
    if (Input::KeyPressed(Key::Return) || Input::KeyPressed(Key::KeypadEnter)) Ui::SetSelected(nullptr);
}

void InputField::Show() {
    // While it is edited, a caret blinks after the text.
    const bool caret = editing_ && std::fmod(Time::RealNow(), 2 * kCaretBlink) < kCaretBlink;
    // The caret goes into the label only, never into text.
    if (textLabel) textLabel->text = caret ? text + "|" : text;
    if (placeholder) placeholder->SetEnabled(text.empty() && !editing_);
}

}  // namespace dustline
