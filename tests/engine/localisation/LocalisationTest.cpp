/*
 * Starts a small application on an archive of hand-written language files and checks text lookup,
 * fallbacks, logging, change signals and the choice of the default language. The files differ on
 * purpose: Turkish lacks a key and has a number as a value, German is cut short, and Spanish has
 * no file. Since failures show only in the log, Logged() counts the matching lines.
 */
#include "engine/localisation/Localisation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "support/SmallApplication.h"
#include "support/Zip.h"

namespace dustline {
namespace {

using testing::HasSubstr;

class LocalisationTest : public testing::Test {
protected:
    LocalisationTest() {
        // The archive has to be in place before the application starts.
        WriteZip(app.Content() + "/resources.nimbi3d",
                 {{"Localisation/en.json", R"({"Retry": "Retry", "Coins": "Coins"})"},
                  {"Localisation/tr.json", R"(// Turkish
                                              {"Retry": "Tekrar dene", "Count": 3})"},
                  {"Localisation/ar.json", R"({"Retry": "أعد المحاولة"})"},
                  {"Localisation/de.json", R"({"Retry": "Nochmal")"}});
        app.Start();
        // Drops the lines logged during the start, so that the counts cover only what the test
        // itself causes.
        Log::Clear();
    }

    static int Logged(Log::Level level, std::string_view text) {
        int count = 0;
        // Each comparison gives 0 or 1, which is added to the count.
        for (const Log::Line& line : Log::Recent()) count += line.level == level && Contains(line.text, text);
        return count;
    }
    static bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

    SmallApplication app;
};

TEST_F(LocalisationTest, TextsFollowTheLanguage) {
    EXPECT_EQ(Localisation::Language(), "en");
    EXPECT_EQ(Localisation::Text("Retry"), "Retry");
    Localisation::SetLanguage("tr");
    EXPECT_EQ(Localisation::Language(), "tr");
    EXPECT_EQ(Localisation::Text("Retry"), "Tekrar dene");
    EXPECT_FALSE(Localisation::IsRightToLeft());
    Localisation::SetLanguage("ar");
    EXPECT_EQ(Localisation::Text("Retry"), "أعد المحاولة");
    EXPECT_TRUE(Localisation::IsRightToLeft());

    // There is no support for "fr", so English takes over with a single warning.
    Localisation::SetLanguage("fr");
    EXPECT_EQ(Localisation::Language(), "en");
    EXPECT_EQ(Logged(Log::Level::Warning, "\"fr\""), 1);
}

TEST_F(LocalisationTest, AMissingKeyReadsAsItselfWithOneWarning) {
    Localisation::SetLanguage("tr");
    EXPECT_EQ(Localisation::Find("Coins"), nullptr);
    EXPECT_EQ(Localisation::Text("Coins"), "Coins");
    EXPECT_EQ(Localisation::Text("Coins"), "Coins");
    // One warning in all for three lookups of the same key.
    EXPECT_EQ(Logged(Log::Level::Warning, "\"Coins\""), 1);
    // A value that is no text is a fault of the file.
    EXPECT_EQ(Localisation::Find("Count"), nullptr);
    EXPECT_EQ(Logged(Log::Level::Error, "Localisation/tr.json"), 1);
}

TEST_F(LocalisationTest, AMissingOrDamagedFileIsLoggedAndKeysReadAsThemselves) {
    Localisation::SetLanguage("de");
    EXPECT_EQ(Localisation::Text("Retry"), "Retry");
    EXPECT_EQ(Logged(Log::Level::Error, "Localisation/de.json: JSON line 1"), 1);
    Localisation::SetLanguage("es");
    EXPECT_EQ(Localisation::Text("Retry"), "Retry");
    EXPECT_EQ(Logged(Log::Level::Error, "Localisation/es"), 1);
}

TEST_F(LocalisationTest, ListenersHearEveryChangeWhileTheyLive) {
    struct Listener : Object {};
    auto listener = std::make_unique<Listener>();
    int heard = 0;
    Localisation::LanguageChanged().Connect(*listener, [&] { ++heard; });
    Localisation::SetLanguage("tr");
    // Setting the language already in use is announced too, hence the two calls.
    Localisation::SetLanguage("tr");
    EXPECT_EQ(heard, 2);
    // Destroying the object ends its connection; the change after it leaves the count at 2.
    listener.reset();
    Localisation::SetLanguage("en");
    EXPECT_EQ(heard, 2);
}

TEST_F(LocalisationTest, TheDefaultIsTheDevicesLanguageWhenSupported) {
    const std::pair<const char*, const char*> cases[] = {{"tr_TR.UTF-8", "tr"}, {"fr_FR.UTF-8", "en"}, {"C", "en"}};
    for (auto [locale, language] : cases) {
        // Each case is read anew from the environment: "tr_TR.UTF-8" gives "tr", while an
        // unsupported language or "C" gives "en".
        setenv("LANG", locale, 1);
        EXPECT_EQ(Localisation::DefaultLanguage(), language) << locale;
    }
    // The environment belongs to the whole process, so the last case would otherwise reach later
    // tests.
    unsetenv("LANG");
}

}  // namespace
}  // namespace dustline
