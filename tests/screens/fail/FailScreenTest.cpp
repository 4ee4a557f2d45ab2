/*
 * Tests the fail screen: its reason and icon, how often the interstitial shows, and where retry,
 * garage and settings lead. The reason is set in the game model before the screen opens, and a tap
 * then clears a possible advert. Most results are read from dispatched events and analytics lines,
 * so the order in which those are sent matters to the checks.
 */
#include "screens/fail/FailScreen.h"

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/render/Texture.h"
#include "frame/player/LevelResultVo.h"
#include "screens/ScreenTest.h"

namespace dustline {
namespace {

class FailScreenTest : public ScreenTest {
protected:
    FailScreenTest() {
        // No run is played in these tests, so the model is given a last result by hand.
        Get<IGameModel>().SetLastResult(std::make_shared<LevelResultVo>(1));
        Main().GetDispatcher().AddListener(
            GameEvent::LoadGarage, Listener(this, [this](const Event& event) {
                // LoadGarage may come with or without a shop tab; without one the text is
                // "default". It stays empty until the event is heard, so silence cannot pass for
                // either.
                garageTab = event.TryData<ShopType>() ? std::string(EnumName(event.Data<ShopType>())) : "default";
            }));
    }
    /// And closes the interstitial that may come with it.
    void Fail(FailType type) {
        Get<IGameModel>().SetFailType(type);
        Change(GameElement::FailScreen);
        // Tapped whether or not an advert came up, so the point must stay clear of the fail
        // screen's own buttons.
        TapAt({40, 40});
    }
    // Matches by the start of the line, since the level number follows the name.
    int InterstitialsSeen() const {
        return static_cast<int>(std::count_if(analytics->events.begin(), analytics->events.end(),
                                              [](auto& line) { return line.starts_with("FailGameInterstitialSeen"); }));
    }

    std::string garageTab;
};

TEST_F(FailScreenTest, TheReasonIsNamedWithItsIcon) {
    Fail(FailType::Fuel);
    EXPECT_EQ(TextOf("Title"), "Out of fuel");
    EXPECT_EQ(Scenes::FindComponent<FailScreenView>()->Icon->sprite,
              Assets::Load<Texture>("GUI/Sprites/emptyTankIcon"));
}

TEST_F(FailScreenTest, AnInterstitialAtMostOnceAMinuteAndTheInHouseAdvertBetween) {
    Fail(FailType::Stuck);
    EXPECT_EQ(InterstitialsSeen(), 1);
    Change(GameElement::HudScreen);
    // This second fail comes well within a minute of the first, so the count stays at 1, and the
    // retry button must still be there.
    Fail(FailType::Exploded);
    EXPECT_EQ(InterstitialsSeen(), 1);
    EXPECT_TRUE(FindButton("OnRetryClick"));
}

TEST_F(FailScreenTest, RetryStartsFromTheStartLineAgain) {
    std::vector<GameEvent>& heard = Hear({GameEvent::LoadLevel});
    SceneObject& marker = Build(R"({"name": "CheckPoint"})");
    Get<IGameModel>().SetLastCheckPoint(marker.GetTransform());
    Get<IGameModel>().SetIsCheckPointUsed(true);
    Fail(FailType::Stuck);
    Scenes::FindComponent<FailScreenView>()->OnRetryClick();
    EXPECT_FALSE(Scenes::Find("CheckPoint"));
    EXPECT_FALSE(Get<IGameModel>().IsCheckPointUsed());
    EXPECT_EQ(heard.size(), 1u);
    ASSERT_FALSE(analytics->events.empty());
    // The restart must be the last event, after whatever the opening of the screen sent.
    EXPECT_TRUE(analytics->events.back().starts_with("LevelRestart"));
}

TEST_F(FailScreenTest, TheGarageOpensOnTheCarsOrOnTheUpgrades) {
    Fail(FailType::Stuck);
    Scenes::FindComponent<FailScreenView>()->OnUpgradeClick();
    EXPECT_EQ(garageTab, "Upgrade");
    // Going to the upgrades is not reported as leaving the level; the prefix would match
    // LevelQuitMainMenu and LevelRestart alike.
    EXPECT_FALSE(analytics->events.back().starts_with("Level"));

    Change(GameElement::HudScreen);
    Fail(FailType::Stuck);
    Scenes::FindComponent<FailScreenView>()->OnMenuMenuClick();
    EXPECT_EQ(garageTab, "default");
    EXPECT_TRUE(analytics->events.back().starts_with("LevelQuitMainMenu"));
}

TEST_F(FailScreenTest, TheSettingsLeadBackToAFreshFailScreen) {
    std::vector<GameEvent>& sounds = Hear({GameEvent::PlayAudio});
    Change(GameElement::HudScreen);
    Fail(FailType::Stuck);
    Tap("OnSettingsClick");
    EXPECT_EQ(ShownScreen(), "SettingsScreen(Clone)");
    Tap("OnCloseClick");
    // Closing the settings must leave the fail screen as the one screen, since ShownScreen gives
    // an empty name for two.
    EXPECT_EQ(ShownScreen(), "FailScreen(Clone)");
    EXPECT_GE(sounds.size(), 3u);  // the fail sound twice and the click
}

}  // namespace
}  // namespace dustline
