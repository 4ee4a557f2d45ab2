/*
 * Tests the countdown text and the daily reward screen, which is reached from the garage by a
 * screen change. The set-up waits for the reward model and then for five day buttons, so a test
 * starts with the screen complete. The claim test follows one press through coins, save, sound and
 * the countdown label.
 */
#include <algorithm>

#include "frame/reward/IRewardModel.h"
#include "screens/GarageSceneTest.h"
#include "screens/daily_reward/Countdown.h"
#include "screens/daily_reward/DailyRewardScreen.h"

namespace dustline {
namespace {

TEST(CountdownTest, ShowsHoursMinutesAndSecondsAndTheDaysWhenAsked) {
    // 65 is 1 minute 5. Without days, 90000 (25 hours) is held at 23:59:59; with days, 86400 +
    // 3604 is 1 day, 1 hour and 4 seconds, written 1.01:00:04. A negative time shows as zero.
    const struct {
        int seconds;
        bool withDays;
        const char* shown;
    } cases[] = {{0, false, "00:00:00"},
                 {65, false, "00:01:05"},
                 {86399, false, "23:59:59"},
                 {90000, false, "23:59:59"},
                 {86400 + 3604, true, "1.01:00:04"},
                 {-5, true, "00:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(FormatCountdown(c.seconds, c.withDays), c.shown) << c.seconds;
}

class DailyRewardTest : public GarageSceneTest {
protected:
    bool OpenGifts() {
        // IsReady is waited for before the screen is asked for, so the day buttons are built from
        // a model that is ready.
        if (!OpenGarage() || !RunUntil([] { return Get<IRewardModel>().IsReady(); }, 5)) return false;
        Events().Dispatch(ScreenEvent::ChangeScreen, GameElement::DailyRewardScreen);
        if (!RunUntil([] { return Scenes::FindComponents<DailyRewardButtonView>().size() == 5; }, 2)) return false;
        RunFrames(2);
        return true;
    }
    static std::vector<Ref<DailyRewardButtonView>> Days() { return Scenes::FindComponents<DailyRewardButtonView>(); }
};

TEST_F(DailyRewardTest, OnAFreshStreakDayOnePaysOnceAndTheCountdownStarts) {
    ASSERT_TRUE(OpenGifts());
    const std::vector<Ref<DailyRewardButtonView>> days = Days();
    EXPECT_TRUE(days[0]->IsActive());
    EXPECT_EQ(days[0]->rewardLabel->Text(), "+500");
    for (int day = 1; day < 5; ++day) EXPECT_FALSE(days[day]->IsActive()) << day;
    const Ref<DailyRewardScreenView> screen = Scenes::FindComponent<DailyRewardScreenView>();
    EXPECT_FALSE(screen->remainingTimeLabel->Owner().ActiveSelf());

    const int coins = Get<IPlayerModel>().Coin();
    std::vector<GameEvent>& saves = Hear({GameEvent::SaveGame});
    std::vector<AudioClipType>& sounds = Sounds();
    days[0]->CallHandler("OnGetRewardClick", Json());
    // No frame runs between the two presses, so the first must close the claim at once.
    days[0]->CallHandler("OnGetRewardClick", Json());
    EXPECT_EQ(Get<IPlayerModel>().Coin(), coins + 500) << "a second press claims nothing";
    EXPECT_EQ(saves.size(), 1u);
    EXPECT_EQ(sounds, std::vector<AudioClipType>{AudioClipType::CashIn});
    EXPECT_FALSE(days[0]->IsActive());
    EXPECT_TRUE(screen->remainingTimeLabel->Owner().ActiveSelf());
    EXPECT_EQ(screen->remainingTimeLabel->Text(), "23:59:59");
    // The extra 0.05 puts the check just past the second tick, and 59 less 2 is 57.
    RunSeconds(2.05f);
    EXPECT_EQ(screen->remainingTimeLabel->Text(), "23:59:57");
}

TEST_F(DailyRewardTest, EscapeGoesBackWithAClick) {
    ASSERT_TRUE(OpenGifts());
    std::vector<GameElement>& screens = ScreenChanges();
    std::vector<AudioClipType>& sounds = Sounds();
    Press("Escape");
    // Searched for, not compared as a whole list, so other screen changes around Back do not
    // matter.
    EXPECT_NE(std::find(screens.begin(), screens.end(), GameElement::Back), screens.end());
    EXPECT_EQ(sounds, std::vector<AudioClipType>{AudioClipType::Click});
    RunFrames(2);
    EXPECT_FALSE(Scenes::FindComponent<DailyRewardScreenView>());
    EXPECT_TRUE(Hub());
}

}  // namespace
}  // namespace dustline
