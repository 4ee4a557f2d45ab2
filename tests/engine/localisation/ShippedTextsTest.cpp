/*
 * Reads the language files from the assets folder and compares each with the English one, key by
 * key and in both directions. Texts are not compared by wording but by their Shape, the
 * placeholders and line breaks that the formatting code and the layout depend on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/localisation/Localisation.h"

namespace dustline {
namespace {

// The multiset ignores order but counts repeats: "{1} of {0}" matches "{0}/{1}", while "{0} {0}"
// does not match "{0}".
struct Shape {
    std::multiset<std::string> placeholders;  // {0}, {1} …, as often as they occur
    long lineBreaks = 0;
    bool operator==(const Shape&) const = default;
};

Shape ShapeOf(const std::string& text) {
    static const std::regex kPlaceholder(R"(\{\d+\})");
    Shape shape;
    // A default-constructed iterator marks the end of the matches.
    for (std::sregex_iterator at(text.begin(), text.end(), kPlaceholder), end; at != end; ++at)
        shape.placeholders.insert(at->str());
    shape.lineBreaks = std::count(text.begin(), text.end(), '\n');
    return shape;
}

std::map<std::string, std::string> Texts(std::string_view code) {
    const std::string path =
        std::string(DUSTLINE_ASSETS_FOLDER) + "/Resources/Localisation/" + std::string(code) + ".json";
    const Json json = Json::Parse(Files::Read(path));
    std::map<std::string, std::string> texts;
    for (std::size_t i = 0; i < json.Size(); ++i) {
        const Json& value = json.Items()[i];
        // A value that is not text becomes an empty string, so the test reports it under its key.
        texts[json.Keys()[i]] = value.IsText() ? value.AsText() : std::string();
    }
    return texts;
}

// Every language the game offers has a text for every English key, with English's placeholders and line breaks,
// and no other keys.
TEST(ShippedTextsTest, EveryLanguageMatchesEnglishKeyForKey) {
    const std::map<std::string, std::string> english = Texts("en");
    // With no English keys the loop over them would check nothing and pass.
    ASSERT_FALSE(english.empty());
    for (const Localisation::SupportedLanguage& language : Localisation::kLanguages) {
        SCOPED_TRACE(language.code);
        const std::map<std::string, std::string> texts = Texts(language.code);
        for (const auto& [key, text] : english) {
            const auto found = texts.find(key);
            if (found == texts.end()) {
                ADD_FAILURE() << "missing " << key;
                // Goes on to the next key, so one run lists all that are missing; `found` must not
                // be read here.
                continue;
            }
            EXPECT_FALSE(found->second.empty()) << key;
            EXPECT_TRUE(ShapeOf(found->second) == ShapeOf(text)) << key << ": \"" << found->second << "\"";
        }
        for (const auto& [key, text] : texts) EXPECT_TRUE(english.contains(key)) << "not in English: " << key;
    }
}

}  // namespace
}  // namespace dustline
