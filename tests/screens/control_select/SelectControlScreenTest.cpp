/*
 * Tests the control scheme picker: stepping through the schemes, the first-play route that starts
 * the level, and later visits that save and report a change. The settings belong to the player
 * model, so a test writes its starting scheme there before opening the screen and reads the choice
 * back from the same place.
 */
#include "screens/control_select/SelectControlScreen.h"

#include <gtest/gtest.h>

#include "frame/player/SettingsVo.h"
#include "frame/run/IGameModel.h"
#include "screens/ScreenTest.h"

namespace dustline {
namespace {

class SelectControlScreenTest : public ScreenTest {
protected:
    SettingsVo& Settings() { return *Get<IPlayerModel>().Settings(); }
    // The pictures are looked up by the name of the spawned copy, which ends in (Clone).
    static bool Showing(std::string_view picture) { return Scenes::Find(std::string(picture) + "(Clone)") != nullptr; }
};

TEST_F(SelectControlScreenTest, TheArrowsStepThroughTheSchemesAndWrapAround) {
    Settings().ControllerType = ControlType::D;
    Open(GameElement::SelectControlScreen);
    EXPECT_TRUE(Showing("ControllerTypeD"));
    // Argument 0 steps back and 1 steps forward: D to C, then C to D and over the end to A, then A
    // back to D.
    Tap("OnControllerTypeClick", 0);
    EXPECT_EQ(Settings().ControllerType, ControlType::C);
    Tap("OnControllerTypeClick", 1);
    Tap("OnControllerTypeClick", 1);
    EXPECT_EQ(Settings().ControllerType, ControlType::A);
    Tap("OnControllerTypeClick", 0);
    EXPECT_EQ(Settings().ControllerType, ControlType::D);
    // 5 is neither direction and leaves the scheme at D.
    Scenes::FindComponent<SelectControlScreenView>()->OnControllerTypeClick(5);
    EXPECT_EQ(Settings().ControllerType, ControlType::D);
    RunFrames(1);
    EXPECT_TRUE(Showing("ControllerTypeD"));
    EXPECT_FALSE(Showing("ControllerTypeA"));
}

TEST_F(SelectControlScreenTest, OnFirstPlayKeepingASchemeStartsTheLevelEvenUnchanged) {
    std::vector<GameEvent>& heard = Hear({GameEvent::LoadLevel, GameEvent::SaveGame});
    Get<IScreenModel>().SetFirstLevel(true);
    Change(GameElement::SelectControlScreen);
    Press("Escape");
    // Both events are listened for, so the exact match also shows that no save was sent.
    EXPECT_EQ(heard, std::vector<GameEvent>{GameEvent::LoadLevel});
    EXPECT_TRUE(Settings().ControlTypeSelected);
    EXPECT_FALSE(Scenes::FindComponent<SelectControlScreenView>());
    EXPECT_TRUE(analytics->events.empty());

    // Once chosen, the selection only saves a change.
    Open(GameElement::SelectControlScreen);
    Tap("OnConfirm");
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SelectControlScreenTest, AChangeIsSavedAndReportedWhereItWasMade) {
    std::vector<GameEvent>& saves = Hear({GameEvent::SaveGame});
    // Marks the scheme as already chosen, so confirming takes the save path and not the first-play
    // one.
    Settings().ControlTypeSelected = true;
    for (const GameState state : {GameState::NotStarted, GameState::Pause}) {
        Get<IGameModel>().SetState(state);
        // Back to A on each pass, so that one step forward is a change to B both times. The game
        // state decides the event: NotStarted reports the main menu and Pause reports in-game.
        Settings().ControllerType = ControlType::A;
        Open(GameElement::SelectControlScreen);
        Scenes::FindComponent<SelectControlScreenView>()->OnControllerTypeClick(1);
        Tap("OnConfirm");
        RunFrames(1);
    }
    EXPECT_EQ(saves.size(), 2u);
    EXPECT_EQ(analytics->events,
              (std::vector<std::string>{"ControllerSettingsChangedMainMenu B", "ControllerSettingsChangedInGame B"}));
}

}  // namespace
}  // namespace dustline
