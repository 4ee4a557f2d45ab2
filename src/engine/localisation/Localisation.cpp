/*
 * Keeps the texts of one language in memory and looks keys up in them. The first lookup loads
 * English through Loaded unless SetLanguage has already chosen a language. SetLanguage replaces
 * the texts, forgets the reported keys and then emits the signal, so listeners already read the
 * new texts. Text builds on Find and falls back to the key itself.
 */
#include "engine/localisation/Localisation.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Json.h"
#include "engine/core/PerRun.h"

namespace dustline::Localisation {
namespace {

constexpr std::string_view kFallback = "en";

struct State {
    std::string language;  // empty until the first texts are read
    std::map<std::string, std::string, std::less<>> texts;
    std::set<std::string, std::less<>> warned;  // missing keys, each reported once per language
    Signal<> changed;
};

PerRun<State> state;

/// The language's texts, or none, with an error, when its file is missing or damaged.
std::map<std::string, std::string, std::less<>> ReadTexts(std::string_view code) {
    std::map<std::string, std::string, std::less<>> texts;
    std::string id = fmt::format("Localisation/{}", code);
    Guarded([&] {
        std::unique_ptr<std::string> file = Assets::ReadText(id);
        if (!file) throw Error("no texts for the language \"{}\": the resources have no {}.json", code, id);
        Json json;
        try {
            json = Json::Parse(*file);
        } catch (const std::exception& error) {
            throw Error("{}.json: {}", id, error.what());
        }
        if (!json.IsObject()) throw Error("{}.json: expected an object of keys and texts", id);
        for (std::size_t i = 0; i < json.Size(); ++i) {
            const Json& text = json.Items()[i];
            // A value of another type costs only its own key; the rest of the file still loads.
            if (text.IsText()) {
                texts.emplace(json.Keys()[i], text.AsText());
            } else {
                Log::Error("{}.json: the key \"{}\" holds no text", id, json.Keys()[i]);
            }
        }
    });
    return texts;
}

State& Loaded() {
    State& s = *state;
    if (s.language.empty()) {
        // Naming the language also marks the load as done, so a missing file is not read again at
        // every lookup.
        s.language = kFallback;
        s.texts = ReadTexts(kFallback);
    }
    return s;
}

}  // namespace

bool IsSupported(std::string_view code) {
    // The match is exact, so "DE" or "de-AT" does not count as "de".
    return std::ranges::any_of(kLanguages, [&](const SupportedLanguage& language) { return language.code == code; });
}

std::string DefaultLanguage() {
    std::string device = Application::DeviceLanguage();
    return IsSupported(device) ? device : std::string(kFallback);
}

const std::string& Language() { return Loaded().language; }

void SetLanguage(std::string_view code) {
    // Taken directly and not through Loaded, which would read the English file only for it to be
    // replaced.
    State& s = *state;
    if (!IsSupported(code)) {
        Log::Warning("the language \"{}\" is not supported; English it is", code);
        code = kFallback;
    }
    // Choosing the current language again skips the file and keeps the reported keys, but the
    // signal below is still emitted.
    if (s.language != code) {
        s.language = code;
        s.texts = ReadTexts(code);
        s.warned.clear();
    }
    s.changed.Emit();
}

bool IsRightToLeft() { return Language() == "ar"; }

// The pointer leads into the map, so it must not be kept across a change of language, which
// replaces the texts.
const std::string* Find(std::string_view key) {
    State& s = Loaded();
    auto found = s.texts.find(key);
    return found == s.texts.end() ? nullptr : &found->second;
}

std::string Text(std::string_view key) {
    if (const std::string* text = Find(key)) return *text;
    State& s = *state;
    if (s.warned.emplace(key).second) Log::Warning("no text for \"{}\" in the language \"{}\"", key, s.language);
    return std::string(key);
}

Signal<>& LanguageChanged() { return state->changed; }

}  // namespace dustline::Localisation
