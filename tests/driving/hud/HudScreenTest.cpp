/*
 * Checks the HUD's labels and layout and the ways into and out of the pause screen. The fixture
 * records three events in the order they are sent, so a test can tell which request a pause button
 * made. Escape and loss of focus go through the virtual device and need frames, while the pause
 * buttons' handlers are called directly. Pausing is judged by the screen shown and the game state,
 * and in the main test by the time scale too.
 */
#include <gtest/gtest.h>

#include "driving/DrivingTest.h"
#include "engine/animation/Animation.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualDevice.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "frame/player/LevelResultVo.h"

namespace dustline {
namespace {

class HudScreenTest : public DrivingTest {
protected:
    // Listens from construction on, before a run starts. Each listener copies its event, because
    // the loop variable is gone after its pass.
    HudScreenTest() {
        for (GameEvent event : {GameEvent::LoadLevel, GameEvent::LoadGarage, GameEvent::Resume}) {
            Ctx().GetDispatcher().AddListener(
                event, Listener(&heard, [this, event](const Event&) { heard.push_back(event); }));
        }
    }
    static std::string Text(std::string_view path) { return Hud().FindChild(path)->Get<Label>()->Text(); }
    // Takes one frame down and one up, so that two calls in a row count as two presses.
    void Press(const char* key) {
        VirtualDevice::SetKey(key, true);
        RunFrames(1);
        VirtualDevice::SetKey(key, false);
        RunFrames(1);
    }
    // Dereferences the search result unchecked, so call it only while a pause screen is in the
    // scene.
    static PauseScreenView& Pause() { return *Scenes::FindComponent<PauseScreenView>(); }

    std::vector<GameEvent> heard;
};

TEST(RunTimeText, ReadsMinutesSecondsAndThousandths) {
    // Thousandths are cut off, not rounded: 59.9996 stays at 59.999. Minutes run on past 59
    // without an hour field, so 6000 seconds read as 100 minutes.
    const std::pair<float, const char*> cases[] = {
        {0, "00:00.000"}, {65.25f, "01:05.250"}, {59.9996f, "00:59.999"}, {3600, "60:00.000"}, {6000, "100:00.000"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatRunTime(seconds), text) << seconds;
}

TEST_F(HudScreenTest, TheHudShowsTheCoinsLevelAndRunningClock) {
    // Set before the run starts, so the HUD has to read the current amount when it opens instead
    // of waiting for a change.
    Player().SetCoin(340);
    StartRun();
    EXPECT_EQ(Text("Top/Coins/Amount"), "340");
    EXPECT_EQ(Text("Top/Collected/Amount"), "0/2");
    EXPECT_EQ(Text("Top/Run/Level"), "Level 1");
    EXPECT_FALSE(Hud().FindChild("Counter")->ActiveSelf()) << "no countdown on a fresh start";
    Ref<Animation> pop = Hud().FindChild("Top/Collected/Amount")->Get<Animation>();
    EXPECT_FALSE(pop->IsPlaying()) << "the first count does not swell";
    // Writing the result changes no label by itself; the event below does, and the label must
    // follow without a frame.
    Game().LastResult()->CollectedCoin = 1;
    Dispatch(GameEvent::CoinChanged);
    EXPECT_EQ(Text("Top/Collected/Amount"), "1/2");
    EXPECT_TRUE(pop->IsPlaying());
    Dispatch(GameEvent::StartTime);
    RunSeconds(1);
    EXPECT_EQ(Text("Top/Run/Time"), FormatRunTime(Game().CurrentTime()));
    // A clock stuck at zero would pass the comparison above, so zero is ruled out here.
    EXPECT_NE(Text("Top/Run/Time"), "00:00.000");
}

TEST_F(HudScreenTest, TheTopRowsPiecesStayApartFrom4To3To21To9) {
    StartRun();
    // The comparisons are strict, so pieces that only share an edge do not count as overlapping.
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    for (const Vec2& size : {Vec2(1024, 768), Vec2(1280, 720), Vec2(1680, 720)}) {
        Application::SetScreenSize(size);
        RunFrames(2);
        std::vector<std::pair<std::string, Rect>> pieces;
        for (const char* name : {"Pause", "Settings", "Camera", "Run", "Coins", "Collected"})
            pieces.emplace_back(name, Hud().FindChild(std::string("Top/") + name)->Get<RectLayout>()->ScreenRect());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // Starting at i + 1 takes each pair once: six pieces make 15 pairs. Coins comes before
            // Collected in the list, so the exception needs testing in one order only.
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                if (pieces[i].first == "Coins" && pieces[j].first == "Collected") continue;  // one stack
                EXPECT_FALSE(overlap(pieces[i].second, pieces[j].second))
                    << pieces[i].first << " and " << pieces[j].first << " at " << size.x << "x" << size.y;
            }
        }
    }
    // The screen size belongs to the whole application, so it is set back for the tests that
    // follow.
    Application::SetScreenSize(Vec2(1280, 720));
}

TEST_F(HudScreenTest, EscapePausesARunningRunAndTheScreenResumesRetriesOrLeaves) {
    StartRun();
    Press("Escape");
    EXPECT_EQ(Shown(), "PauseScreen");
    EXPECT_EQ(Game().State(), GameState::Pause);
    EXPECT_EQ(Time::Scale(), 0);

    Pause().OnResumeClick();
    RunFrames(1);
    EXPECT_EQ(Shown(), "HudScreen");
    EXPECT_EQ(Game().State(), GameState::Playing);
    EXPECT_EQ(Time::Scale(), 1);

    // Set by hand, which saves driving to the finish; only the state decides whether Escape
    // pauses.
    Game().SetState(GameState::Completed);
    Press("Escape");
    EXPECT_EQ(Shown(), "HudScreen") << "nothing to pause after the finish";

    Game().SetState(GameState::Playing);
    Press("Escape");
    // Stands in for a checkpoint already reached, so that the retry has something to clear.
    SceneObject& marker = SceneObject::Create("Checkpoint");
    Game().SetLastCheckPoint(marker.GetTransform());
    Game().SetIsCheckPointUsed(true);
    Pause().OnRetryClick();
    EXPECT_FALSE(Game().LastCheckPoint());
    EXPECT_FALSE(Game().IsCheckPointUsed()) << "a retry starts from the start point";

    Dispatch(GameEvent::Retry);  // as the reloaded level does
    RunFrames(1);
    // The menu button is on the pause screen, so the restarted run has to be paused once more.
    Press("Escape");
    Pause().OnMenuMenuClick();
    EXPECT_EQ(Time::Scale(), 1);
    // Compares the whole list, so an event sent twice or out of order by any of the three buttons
    // fails here.
    EXPECT_EQ(heard, (std::vector<GameEvent>{GameEvent::Resume, GameEvent::LoadLevel, GameEvent::LoadGarage}));
    EXPECT_EQ(Logger().lines.back(), "LevelQuitMainMenu 1 1 60 2 0 A") << "the level's good time as the duration";
}

TEST_F(HudScreenTest, LosingFocusPausesOnlyARunningRun) {
    StartRun();
    // The same loss of focus is tried twice, first after the finish and then while playing, so
    // only the state differs.
    Game().SetState(GameState::Completed);
    VirtualDevice::SetFocus(false);
    RunFrames(1);
    VirtualDevice::SetFocus(true);
    RunFrames(1);
    EXPECT_EQ(Shown(), "HudScreen");
    Game().SetState(GameState::Playing);
    VirtualDevice::SetFocus(false);
    RunFrames(1);
    EXPECT_EQ(Shown(), "PauseScreen");
    EXPECT_EQ(Game().State(), GameState::Pause);
    // Gives the focus back so that the virtual device is not left without it.
    VirtualDevice::SetFocus(true);
}

TEST_F(HudScreenTest, WhileAnAdIsUpThePauseScreenDoesNothing) {
    StartRun();
    Press("Escape");
    Dispatch(AdEvent::AdOpening);
    Pause().OnResumeClick();
    EXPECT_TRUE(heard.empty());
    Dispatch(AdEvent::AdClosed);
    Pause().OnResumeClick();
    // Exactly one Resume: the click made during the ad is dropped, not kept for later.
    EXPECT_EQ(heard, std::vector<GameEvent>{GameEvent::Resume});
}

}  // namespace
}  // namespace dustline
