/*
 * Changes quality, language and volume on the settings screen and checks that each reaches both
 * the player's settings and the running engine at once. The fixture visits the level screen first,
 * which gives Back and Escape a known place to return to. A separate test covers the capital
 * letters used for language names.
 */
#include "screens/settings/SettingsScreen.h"

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/render/Quality.h"
#include "frame/player/SettingsVo.h"
#include "screens/ScreenTest.h"

namespace dustline {
namespace {

class SettingsScreenTest : public ScreenTest {
protected:
    SettingsScreenTest() {
        Change(GameElement::LevelScreen);
        Change(GameElement::SettingsScreen);
    }
    SettingsVo& Settings() { return *Get<IPlayerModel>().Settings(); }
};

TEST_F(SettingsScreenTest, QualityStepsRoundTheThreeLevelsAndTakesEffectAtOnce) {
    Settings().Quality = 0;
    // The quality was changed behind the screen's back; leaving and opening it again makes it
    // start from the new value.
    Change(GameElement::Back);
    Change(GameElement::SettingsScreen);
    // 0 steps back and 1 steps forward through levels 0 to 2, so back from 0 gives 2 and forward
    // from 2 gives 0.
    Tap("OnQualityClick", 0);
    EXPECT_EQ(Settings().Quality, 2);
    EXPECT_EQ(Quality::Level(), 2);
    EXPECT_TRUE(Shows("High"));
    Tap("OnQualityClick", 1);
    EXPECT_EQ(Settings().Quality, 0);
    EXPECT_EQ(Quality::Level(), 0);
    EXPECT_TRUE(Shows("Low"));
}

TEST_F(SettingsScreenTest, SteppingBackFromTheFirstLanguageGoesToTheLastAndEveryTextFollows) {
    EXPECT_EQ(TextOf("Title"), "Settings");
    Tap("OnLanguageClick", 0);
    EXPECT_EQ(Settings().Language, "ar");
    EXPECT_EQ(Localisation::Language(), "ar");
    EXPECT_EQ(TextOf("Title"), Localisation::Text("SettingsTitle"));
    EXPECT_NE(TextOf("Title"), "Settings");
    Tap("OnLanguageClick", 1);
    // Forward from the last language wraps to the first, and the second step reaches Turkish.
    Tap("OnLanguageClick", 1);
    EXPECT_EQ(Settings().Language, "tr");
    EXPECT_TRUE(Shows("T\u00dcRK\u00c7E"));
}

TEST_F(SettingsScreenTest, BothSlidersDriveTheOneVolume) {
    const Ref<MusicControlView> music = Scenes::FindComponent<MusicControlView>();
    music->VolumeSlider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(Audio::Volume(), 0.25f);
    EXPECT_FLOAT_EQ(Settings().Music, 0.25f);
    for (const Ref<VolumeControlView>& view : Scenes::FindComponents<VolumeControlView>()) {
        // Skips the music slider, so only the other control moves and the stored music value must
        // stay at 0.25.
        if (view.Get() != music.Get()) view->VolumeSlider->SetValue(0.75f);
    }
    EXPECT_FLOAT_EQ(Audio::Volume(), 0.75f);
    EXPECT_FLOAT_EQ(Settings().Volume, 0.75f);
    EXPECT_FLOAT_EQ(Settings().Music, 0.25f);
    RunFrames(3);  // a slider left alone takes nothing back
    EXPECT_FLOAT_EQ(Audio::Volume(), 0.75f);
}

TEST_F(SettingsScreenTest, EscapeSavesAndGoesBackClosingTheControlSelectionAboveToo) {
    std::vector<GameEvent>& heard = Hear({GameEvent::SaveGame, GameEvent::PlayAudio});
    Tap("OnControllersClick");
    EXPECT_EQ(OpenPanels(), 1);
    // Drops what opening the control selection caused, so the single save counted below comes from
    // Escape.
    heard.clear();
    Press("Escape");
    EXPECT_EQ(ShownScreen(), "LevelScreen(Clone)");
    EXPECT_EQ(OpenPanels(), 0);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), GameEvent::SaveGame), 1);
}

TEST(UpperCase, GivesTheCapitalsOfTheGamesLanguages) {
    EXPECT_EQ(UpperCase("Espa\u00f1ol"), "ESPA\u00d1OL");
    // The division sign lies among the small accented letters of Latin-1. Shifting it as they are
    // shifted would give the multiplication sign, so it has to be left alone.
    EXPECT_EQ(UpperCase("T\u00fcrk\u00e7e \u00f7"), "T\u00dcRK\u00c7E \u00f7");
    EXPECT_EQ(UpperCase("\u0627\u0644\u0639\u0631\u0628\u064a\u0629"), "\u0627\u0644\u0639\u0631\u0628\u064a\u0629");
}

}  // namespace
}  // namespace dustline
