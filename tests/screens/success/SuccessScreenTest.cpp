/*
 * Puts a finished level's result into the game model, opens the success screen and checks its
 * timed presentation, its figures and the actions behind its buttons. Result and level index must
 * both be set before the screen opens, and the buttons appear only after the presentation, so most
 * tests go through a helper that sets them and lets five seconds pass. Results are read from star
 * and icon scales, label texts, sounds, analytics lines and open panels.
 */
#include "screens/success/SuccessScreen.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/Clipboard.h"
#include "engine/scene/Transform.h"
#include "frame/level/LevelVo.h"
#include "frame/player/LevelResultVo.h"
#include "frame/player/SettingsVo.h"
#include "frame/screen/ScreenManager.h"
#include "screens/ScreenTest.h"

namespace dustline {
namespace {

class SuccessScreenTest : public ScreenTest {
protected:
    /// Finishes level `index` with that result and runs its presentation through.
    void Finish(int index, int stars, int bonus = 0) {
        auto result = std::make_shared<LevelResultVo>(index);
        result->StarCount = stars;
        result->CollectedCoin = 7;
        result->BonusCoin = bonus;
        result->RewardedCoin = 20;
        result->ElapsedTime = 83.4567f;
        Get<IGameModel>().SetLastResult(result);
        // Must name the same level as the result; levels count from 1.
        Get<ILevelModel>().SetCurrentLevelIndex(index);
        Change(GameElement::SuccessScreen);
        RunSeconds(5);
    }
    int LevelCount() { return static_cast<int>(Get<ILevelModel>().GetLevelList().size()); }
    static Ref<SuccessScreenView> Screen() { return Scenes::FindComponent<SuccessScreenView>(); }
    // Scale tells whether a star or figure has appeared: 0 is still hidden, 1 is fully shown.
    static float ScaleOf(const char* star) { return Scenes::Find(star)->GetTransform().LocalScale().x; }
};

TEST(FormatResultTime, RoundsToTheMillisecondAndLeavesOutHours) {
    EXPECT_EQ(FormatResultTime(83.4567f), "01:23.457");
    // Rounding has to come before the split into minutes: 59.9996 seconds become 60.000 and carry
    // into the next minute, where a late rounding would print "00:60.000". The full hour is
    // dropped.
    EXPECT_EQ(FormatResultTime(3600 + 59.9996f), "01:00.000");
}

TEST_F(SuccessScreenTest, TheButtonsWaitForThePresentation) {
    Get<IGameModel>().SetLastResult(std::make_shared<LevelResultVo>(2));
    Get<ILevelModel>().SetCurrentLevelIndex(2);
    Change(GameElement::SuccessScreen);
    EXPECT_FALSE(FindButton("OnRetryClick"));
    EXPECT_FALSE(FindButton("OnNextLevelClick"));
    RunSeconds(5);
    EXPECT_TRUE(FindButton("OnRetryClick"));
}

TEST_F(SuccessScreenTest, TheRunsTimeIsTheFirstFigureAndShowsWithinASecondAndAHalf) {
    auto result = std::make_shared<LevelResultVo>(2);
    result->StarCount = 3;
    result->ElapsedTime = 83.4567f;
    Get<IGameModel>().SetLastResult(result);
    Get<ILevelModel>().SetCurrentLevelIndex(2);
    Change(GameElement::SuccessScreen);
    // Time is counted in frames of a thirtieth of a second. The loop gives up at five seconds, so
    // an icon that never appears fails the test instead of hanging it.
    float seconds = 0;
    while (ScaleOf("TimeIcon") < 0.9f && seconds < 5) RunFrames(1), seconds += 1.0f / 30;
    RecordProperty("seconds_to_the_first_figure", std::to_string(seconds));
    EXPECT_LE(seconds, 1.5f);
    EXPECT_FLOAT_EQ(ScaleOf("CollectedCoinIcon"), 0) << "the figures come one after another, the time first";
}

TEST_F(SuccessScreenTest, TwoStarsLightTheFirstAndTheThird) {
    Finish(2, 2);
    EXPECT_FLOAT_EQ(ScaleOf("Left"), 1);
    // The order in the container differs from the order on screen, so "Right" is the star that
    // stays dark.
    EXPECT_FLOAT_EQ(ScaleOf("Middle"), 1);  // the third of the container
    EXPECT_FLOAT_EQ(ScaleOf("Right"), 0);
    EXPECT_TRUE(FindButton("OnRetryClick"));
    EXPECT_TRUE(FindButton("OnNextLevelClick"));
    EXPECT_TRUE(Shows("01:23.457"));
    // Level 2 sits at position 1 of the list, which supplies the number after the slash.
    EXPECT_EQ(TextOf("CollectedLabel"),
              "7/" + std::to_string(Get<ILevelModel>().GetLevelList()[1]->CollectableCoinCount));
}

TEST_F(SuccessScreenTest, WithoutABonusTheBonusEndsGreyWithTheWrongNote) {
    std::vector<GameEvent>& sounds = Hear({GameEvent::PlayAudio});
    std::vector<AudioClipType> clips;
    // The list from Hear holds only the kind of event, so a second listener notes which clip was
    // asked for.
    Main().GetDispatcher().AddListener(GameEvent::PlayAudio, Listener(this, [&clips](const Event& event) {
                                           clips.push_back(event.Data<AudioClipType>());
                                       }));
    Finish(2, 3);
    EXPECT_FALSE(sounds.empty());
    EXPECT_EQ(clips.front(), AudioClipType::Victory);
    EXPECT_EQ(std::count(clips.begin(), clips.end(), AudioClipType::InvalidClick), 1);
    EXPECT_EQ(Screen()->BonusCoinLabel->Owner().Get<Label>()->color, Screen()->NoBonusColor);
    // The reward of 20 plus 7 collected coins for each of 3 stars makes 41.
    EXPECT_EQ(TextOf("TotalLabel"), std::to_string(20 + 7 * 3));
}

TEST_F(SuccessScreenTest, AfterTheLastLevelTheGameIsOverAndRetryReplaysIt) {
    std::vector<GameEvent>& loads = Hear({GameEvent::LoadLevel});
    Finish(LevelCount(), 3, 5);
    EXPECT_FALSE(FindButton("OnNextLevelClick"));
    ASSERT_EQ(OpenPanels(), 1);
    EXPECT_EQ(Get<IScreenModel>().Icon(), "likeIcon");
    // The panel covers the screen, so it is answered before retry is tapped.
    Tap("OnButtonClick");
    Tap("OnRetryClick");
    EXPECT_EQ(Get<ILevelModel>().CurrentLevelIndex(), LevelCount());
    EXPECT_EQ(loads.size(), 1u);
    // rfind with position 0 can match only at the start, so 0 means the line begins with that
    // word.
    EXPECT_EQ(analytics->events.back().rfind("LevelRestart", 0), 0u);
}

TEST_F(SuccessScreenTest, RetryReportsTheNextLevelAndLoadsThePlayedOne) {
    Finish(1, 1);
    // Finishing level 1 has already moved the model on to the next level. Its id is read before
    // the tap, because retry sets the index back to 1.
    const int nextId = Get<ILevelModel>().CurrentLevel()->Id;
    Tap("OnRetryClick");
    EXPECT_EQ(Get<ILevelModel>().CurrentLevelIndex(), 1);
    EXPECT_EQ(analytics->events.front(), "EndGameInterstitialSeen 2");
    EXPECT_TRUE(analytics->events.back().starts_with(fmt::format("LevelRestart {} ", nextId)));
}

TEST_F(SuccessScreenTest, TheRatingIsOfferedEveryFifthLevelOnceALaunch) {
    Get<IPlayerModel>().Settings()->ShowRateUs = true;
    Finish(5, 2);
    EXPECT_EQ(OpenPanels(), 1);
    SceneObject& screen = Scenes::FindComponent<ScreenManager>()->ScreenContainer->Child(0).Owner();
    // The success screen is inactive while the rating is open and returns once it is answered.
    EXPECT_FALSE(screen.Active());
    Tap("OnLaterClick");
    EXPECT_TRUE(screen.Active());
    // Ten is a multiple of five too, and the answer "later" does not switch the rating off, so it
    // is the offer already made in this launch that keeps the panel away.
    Finish(10, 2);
    EXPECT_EQ(OpenPanels(), 0);
}

TEST_F(SuccessScreenTest, SharingWithoutANetworkShowsNoAdvertAndKeepsTheScreen) {
    // Set before the level is finished, so the advert at the end of the level is covered as well
    // as the one around sharing.
    Application::SetNetworkReachable(false);
    Finish(2, 3);
    Tap("OnShareClick");
    // The shared total is worked out as on the screen: 20 + 7 * 3 = 41.
    EXPECT_TRUE(Clipboard::Text().starts_with("I get 41 coins on level 2. Come and beat me! "));
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_TRUE(Screen());
}

}  // namespace
}  // namespace dustline
