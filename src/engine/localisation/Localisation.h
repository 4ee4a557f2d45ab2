#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/scene/Signal.h"

/// The languages of the game and their texts, read from the resources' "Localisation/<code>.json", a flat object of
/// keys and texts. Texts come as written: the UI shapes and orders right-to-left scripts as it draws them.
namespace dustline::Localisation {

struct SupportedLanguage {
    std::string_view code;        // two letters
    std::string_view nativeName;  // as its speakers write it
};

/// In the order that the language selector steps through; English, the fallback, first.
inline constexpr std::array<SupportedLanguage, 5> kLanguages{{
    {"en", "English"},
    {"tr", "T\u00fcrk\u00e7e"},
    {"de", "Deutsch"},
    {"es", "Espa\u00f1ol"},
    {"ar", "\u0627\u0644\u0639\u0631\u0628\u064a\u0629"},
}};

bool IsSupported(std::string_view code);
/// The device's language when the game has it, else English.
std::string DefaultLanguage();

/// The code of the language whose texts are in use; English until another is set.
const std::string& Language();
/// Loads that language's texts and tells `LanguageChanged`; an unsupported code gives English.
void SetLanguage(std::string_view code);
bool IsRightToLeft();

/// The key's text in the current language. A missing key logs a warning, once, and reads as the key itself.
std::string Text(std::string_view key);
/// Null when the current language has no text for the key.
const std::string* Find(std::string_view key);

/// Emitted after every change of language, including one to the same language.
Signal<>& LanguageChanged();

}  // namespace dustline::Localisation
