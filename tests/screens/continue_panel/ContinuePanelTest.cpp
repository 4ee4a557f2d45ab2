/*
 * Tests the offer to continue a run: paying, letting the clock run out, and retrying. Coins and
 * price are put in the models before the panel opens, so it comes up already knowing whether the
 * player can pay. The lists of heard events keep growing, so the tests clear them or note their
 * size to count the changes of one stage.
 */
#include "screens/continue_panel/ContinuePanel.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "frame/scenes/ISceneModel.h"
#include "screens/ScreenTest.h"

namespace dustline {
namespace {

class ContinuePanelTest : public ScreenTest {
protected:
    void Offer(int coins, int price = 100) {
        Get<IPlayerModel>().SetCoin(coins);
        Get<IGameModel>().SetCheckPointPrice(price);
        // Going through the HUD lets a second Offer in the same test leave the old panel and open
        // one for the new coins.
        Change(GameElement::HudScreen);
        Change(GameElement::ContinuePanel);
    }
};

TEST_F(ContinuePanelTest, PayingNeedsThePriceAndLeavesTheRest) {
    std::vector<GameEvent>& heard = Hear({GameEvent::CheckPoint});
    // One coin short takes away the pay button, yet the price stays on show.
    Offer(99);
    EXPECT_FALSE(FindButton("OnPayClick"));
    EXPECT_TRUE(Shows("100"));
    EXPECT_TRUE(FindButton("OnWatchClick"));
    EXPECT_TRUE(FindButton("OnRetryClick"));

    Offer(100);
    Tap("OnPayClick");
    EXPECT_EQ(Get<IPlayerModel>().Coin(), 0);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_FALSE(Scenes::FindComponent<ContinuePanelView>());
}

TEST_F(ContinuePanelTest, TheClockRunsDownInGameTimeAndThenTheFailScreenComesOnce) {
    std::vector<ScreenEvent>& changes = Hear({ScreenEvent::ChangeScreen});
    Offer(0);
    EXPECT_EQ(TextOf("Time"), "00:10");
    RunSeconds(1.01f);
    EXPECT_EQ(TextOf("Time"), "00:09");
    // At scale 0 game time stands still, so 3 seconds of frames take nothing off the clock.
    Time::SetScale(0);
    RunSeconds(3);
    EXPECT_EQ(TextOf("Time"), "00:09");
    Time::SetScale(1);
    // 1.01 + 9.5 = 10.51 seconds of game time, just past the 10 on the clock. The fail screen
    // follows within the next 3 seconds, so the list is cleared in between.
    RunSeconds(9.5f);
    EXPECT_EQ(TextOf("Time"), "00:00");
    changes.clear();
    RunSeconds(3);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(ShownScreen(), "FailScreen(Clone)");
}

TEST_F(ContinuePanelTest, AnAnswerStopsTheClockAndRetryForgetsTheCheckpoint) {
    std::vector<ScreenEvent>& changes = Hear({ScreenEvent::ChangeScreen});
    std::vector<GameEvent>& loads = Hear({GameEvent::LoadLevel});
    SceneObject& marker = Build(R"({"name": "CheckPoint"})");
    Get<IGameModel>().SetLastCheckPoint(marker.GetTransform());
    Get<IGameModel>().SetIsCheckPointUsed(true);
    Offer(0);
    changes.clear();
    // The retry's level load goes no further than the loading screen, as with one already under way.
    Get<ISceneModel>().SetLevelLoading(true);
    Tap("OnRetryClick");
    EXPECT_FALSE(Scenes::Find("CheckPoint"));
    EXPECT_FALSE(Get<IGameModel>().IsCheckPointUsed());
    EXPECT_EQ(loads.size(), 1u);
    const std::size_t afterRetry = changes.size();
    // Longer than the whole 10-second clock, so a countdown left running would add a change after
    // the noted size.
    RunSeconds(12);
    EXPECT_EQ(std::count(changes.begin() + static_cast<long>(afterRetry), changes.end(), ScreenEvent::ChangeScreen), 0);
}

TEST(FormatCountdown, WritesMinutesAndSecondsWithTwoDigits) {
    EXPECT_EQ(FormatCountdown(10), "00:10");
    EXPECT_EQ(FormatCountdown(0), "00:00");
    // 75 seconds is one full minute and 15 over.
    EXPECT_EQ(FormatCountdown(75), "01:15");
}

}  // namespace
}  // namespace dustline
