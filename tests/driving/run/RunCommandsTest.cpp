/*
 * Checks the commands that start, fail, continue and finish a run, along with the camera setting.
 * Tests dispatch game events and compare the state, clock, coins and results in the models with
 * what they expect, while the fixture records each screen asked for. PassCheckPoint and MoveCar
 * put the car into the situations a drive would lead to. Most steps build on the one before, since
 * a checkpoint, a failure and a continue each change what the next event does.
 */
#include <gtest/gtest.h>

#include "driving/DrivingTest.h"
#include "driving/camera/VehicleCameraController.h"
#include "engine/ui/Label.h"
#include "frame/config/GameConfig.h"
#include "frame/player/LevelResultVo.h"
#include "frame/player/SettingsVo.h"

namespace dustline {
namespace {

class RunCommandsTest : public DrivingTest {
protected:
    RunCommandsTest() {
        // Keeps the screens in the order they were asked for: `back()` is the latest, and a test
        // clears the list to see what a single step adds.
        Ctx().GetDispatcher().AddListener(ScreenEvent::ChangeScreen, Listener(&screens, [this](const Event& event) {
                                              screens.push_back(event.Data<GameElement>());
                                          }));
    }
    // The network flag is static and outlives the fixture, so it is put back for the tests that
    // follow.
    ~RunCommandsTest() override { Application::SetNetworkReachable(true); }

    /// A checkpoint trigger where the car stands.
    void PassCheckPoint() {
        const Vec3 at = Vehicles().Vehicle()->GetTransform().Position();
        SceneObject& checkPoint = Build(R"({"name": "CheckPoint", "components": {
            "BoxCollider": {"isTrigger": true, "size": [8, 6, 8]}, "CheckPoint": {}}})");
        // The trigger is centred on the car, so the next frames report the contact without any
        // driving.
        checkPoint.GetTransform().SetPosition(at);
        RunFrames(3);
    }
    void MoveCar(Vec3 to) {
        Controller().ResetTo(to, Vec3(0));
        RunFrames(2);
    }

    std::vector<GameElement> screens;
};

TEST_F(RunCommandsTest, ARunStartsAtTheStartPointWithTheClockStoppedUntilTheStartLine) {
    StartRun();
    ExpectNear(Vehicles().Vehicle()->GetTransform().Position(), Vec3(0, 0.9f, 0), 0.2f);
    EXPECT_EQ(Game().State(), GameState::Playing);
    EXPECT_EQ(screens.back(), GameElement::HudScreen);
    EXPECT_EQ(Logger().lines.front(), "LevelStart 1 FirstTime 1 A");
    // The clock must read exactly 0 after a second of play: being in the Playing state does not
    // start it, StartTime does.
    RunSeconds(1);
    EXPECT_EQ(Game().CurrentTime(), 0);
    Dispatch(GameEvent::StartTime);
    RunSeconds(1);
    EXPECT_NEAR(Game().CurrentTime(), 1, 0.05f);
    Dispatch(GameEvent::StopTime);
    RunSeconds(1);
    EXPECT_NEAR(Game().CurrentTime(), 1, 0.05f);
}

TEST_F(RunCommandsTest, OnlyTheFirstFailureCountsAndTheScreenDependsOnTheCheckpointAndNetwork) {
    struct Case {
        bool checkPoint;
        FailType type;
        bool network;
        GameElement screen;
    };
    // The first three cases each lack one thing the continue panel needs: a checkpoint, a failure
    // other than Fuel, and a network. The last has all three.
    const Case cases[] = {
        {false, FailType::Stuck, true, GameElement::FailScreen},
        {true, FailType::Fuel, true, GameElement::FailScreen},
        {true, FailType::Stuck, false, GameElement::FailScreen},
        {true, FailType::Exploded, true, GameElement::ContinuePanel},
    };
    StartRun();
    for (const Case& c : cases) {
        // Each case, the first included, starts from a fresh run, because the case before leaves
        // the game Completed.
        Dispatch(GameEvent::Retry);
        RunFrames(2);
        Application::SetNetworkReachable(c.network);
        // Cleared by hand so that one case does not use up the checkpoint of another.
        Game().SetIsCheckPointUsed(false);
        if (c.checkPoint) PassCheckPoint();
        ASSERT_EQ(static_cast<bool>(Game().LastCheckPoint()), c.checkPoint);
        const int fails = Player().FailCount();
        screens.clear();
        Dispatch(GameEvent::Failed, FailData{c.type, Vec3(1, 2, 3)});
        // Must change nothing. In the Fuel and Exploded cases a counted second report would also
        // show as a wrong fail type; in the Stuck cases the screen list and the fail count reveal
        // it.
        Dispatch(GameEvent::Failed, FailData{FailType::Stuck, Vec3(0)});
        EXPECT_EQ(screens, std::vector<GameElement>{c.screen}) << static_cast<int>(c.type);
        EXPECT_EQ(Player().FailCount(), fails + 1);
        EXPECT_EQ(Game().State(), GameState::Completed);
        EXPECT_EQ(Game().GetFailType(), c.type);
        EXPECT_FALSE(Controller().Enabled());
        // Takes this case's marker away, so the next one has a checkpoint only if it passes its
        // own.
        if (c.checkPoint) DestroyCheckPointMarker(Game());
    }
    EXPECT_EQ(Game().CheckPointPrice(), GameConfig::Get().CheckPointPrice);
    // The position in the log line is that of the first report, (1, 2, 3), not the (0, 0, 0) of
    // the ignored one.
    EXPECT_NE(std::find(Logger().lines.begin(), Logger().lines.end(), "Heatmap 1 1 (1.0, 2.0, 3.0) 0"),
              Logger().lines.end());
}

TEST_F(RunCommandsTest, APaidContinueCountsDownAndRunsOnFromTheCheckpointTime) {
    StartRun();
    Dispatch(GameEvent::StartTime);
    RunSeconds(1);
    PassCheckPoint();
    const float checkPointTime = Game().CheckPointTime();
    EXPECT_GT(checkPointTime, 0.9f);
    // Away from the checkpoint and a second further on the clock, so that going back shows in both
    // the position and the time.
    MoveCar(Vec3(0, 0.9f, 40));
    RunSeconds(1);
    Dispatch(GameEvent::Failed, FailData{FailType::Stuck, Vec3(0)});
    ASSERT_EQ(screens.back(), GameElement::ContinuePanel);

    Dispatch(GameEvent::CheckPoint);
    RunFrames(2);
    EXPECT_FALSE(Game().LastCheckPoint());
    // An exact comparison: the checkpoint's time is put back and the clock stands still while the
    // countdown runs.
    EXPECT_EQ(Game().CurrentTime(), checkPointTime);
    // On its wheels above where the checkpoint was taken, as high as at the start.
    ExpectNear(Vehicles().Vehicle()->GetTransform().Position(), Vec3(0, 1.5f, 0), 0.5f);
    EXPECT_EQ(Hud().FindChild("Counter")->Get<Label>()->Text(), "3");
    // The counter shows 3 at the start and 1 after 2.5 s. Play has to resume within the 0.6 s that
    // follow, which puts the end of the countdown at about 3 s.
    RunSeconds(2.5f);
    EXPECT_EQ(Game().State(), GameState::Completed) << "still counting";
    EXPECT_EQ(Hud().FindChild("Counter")->Get<Label>()->Text(), "1");
    ASSERT_TRUE(RunUntil([] { return Game().State() == GameState::Playing; }, 0.6f));
    EXPECT_FALSE(Hud().FindChild("Counter")->ActiveSelf());
    EXPECT_NEAR(Game().CurrentTime(), checkPointTime, 0.05f);
    RunSeconds(1);
    EXPECT_NEAR(Game().CurrentTime(), checkPointTime + 1, 0.05f);

    screens.clear();
    Dispatch(GameEvent::Failed, FailData{FailType::Stuck, Vec3(0)});
    EXPECT_EQ(screens, std::vector<GameElement>{GameElement::FailScreen}) << "the checkpoint is used up";
}

TEST_F(RunCommandsTest, AContinueByVideoGoesOnAsAPaidOneWithTheRunsCoinsAndClock) {
    // The doubled braces are literal ones for fmt. The name comes from the position, so `coin(20)`
    // builds "Coin20", which the checks below look up.
    const auto coin = [this](float z) {
        Build(fmt::format(R"({{"name": "Coin{}", "position": [0, 1, {}], "components": {{
            "BoxCollider": {{"isTrigger": true, "size": [4, 4, 6]}}, "CoinView": {{}}}}}})",
                          z, z));
    };
    const std::vector<float> coins{20, 60, 100};  // taken before the checkpoint, taken after it, left
    for (float z : coins) coin(z);
    StartRun();
    Dispatch(GameEvent::StartTime);
    // Takes the coin at 20, goes back to the origin for the checkpoint, then takes the one at 60.
    // The coin at 100 stays out of reach, so the count is 2.
    MoveCar(Vec3(0, 0.9f, 20));
    RunSeconds(1.5f);
    MoveCar(Vec3(0, 0.9f, 0));
    PassCheckPoint();
    const float checkPointTime = Game().CheckPointTime();
    MoveCar(Vec3(0, 0.9f, 60));
    RunSeconds(1);
    ASSERT_EQ(Game().LastResult()->CollectedCoin, 2);
    Dispatch(GameEvent::Failed, FailData{FailType::Exploded, Vec3(0)});

    // The video's reward reloads the level, coins and all, and starts the run again with the marker in place.
    for (const Ref<CoinView>& left : Scenes::FindComponents<CoinView>()) DestroyNow(Ref<SceneObject>(left->Owner()));
    // All three coins are laid again, including the two already taken; Retry has to clear those
    // away.
    for (float z : coins) coin(z);
    DestroyNow(Scenes::Find("CheckPoint"));
    SceneObject& again = Build(R"({"name": "CheckPoint", "components": {
        "BoxCollider": {"isTrigger": true, "size": [8, 6, 8]}, "CheckPoint": {"Torch": "Torch"}},
        "children": [{"name": "Torch", "active": false}]})");
    // The position is read before Retry, which uses up the marker. The new checkpoint has to lie
    // where the old one was taken.
    again.GetTransform().SetPosition(Game().LastCheckPoint()->Position());
    Dispatch(GameEvent::Retry);
    RunFrames(2);
    EXPECT_FALSE(Game().LastCheckPoint());
    // On its wheels above where the checkpoint was taken, as high as at the start.
    ExpectNear(Vehicles().Vehicle()->GetTransform().Position(), Vec3(0, 1.5f, 0), 0.5f);
    EXPECT_EQ(Game().LastResult()->CollectedCoin, 2) << "the run keeps its coins";
    EXPECT_FALSE(Scenes::Find("Coin20"));
    EXPECT_FALSE(Scenes::Find("Coin60"));
    EXPECT_TRUE(Scenes::Find("Coin100")) << "only the coin not taken lies there again";
    EXPECT_TRUE(Scenes::Find("Torch")) << "the checkpoint shows itself taken";
    EXPECT_EQ(Hud().FindChild("Counter")->Get<Label>()->Text(), "3");
    RunSeconds(2.5f);
    EXPECT_EQ(Game().State(), GameState::Completed) << "still counting";
    // Still the time of the checkpoint, not that of the failure, which came at least a second
    // later.
    EXPECT_EQ(Game().CurrentTime(), checkPointTime);
    ASSERT_TRUE(RunUntil([] { return Game().State() == GameState::Playing; }, 0.6f));
    RunSeconds(1);
    EXPECT_NEAR(Game().CurrentTime(), checkPointTime + 1, 0.05f);
}

TEST_F(RunCommandsTest, ThePerfectRunBonusIsPaidOncePerLevel) {
    StartRun();
    struct Run {
        float time;
        int stars;
        int shownBonus;
        int paid;
    };
    // Every coin each time; each run beats the stored one, so each replaces it.
    const Run runs[] = {
        {70, 1, 50, 100 + 2 * 1 + 50}, {45, 2, 0, 100 + 2 * 2}, {20, 3, 0, 100 + 2 * 3}, {10, 3, 0, 100 + 2 * 3}};
    for (const Run& run : runs) {
        // The reset comes before the coins and the time are set, so that each run starts from a
        // clean result.
        Game().Reset(1);
        Game().LastResult()->CollectedCoin = 2;
        Game().SetCurrentTime(run.time);
        // The balance grows over the runs, so only the difference shows what this run paid.
        const int before = Player().Coin();
        Dispatch(GameEvent::Success);
        const LevelResultVo& shown = *Game().LastResult();
        EXPECT_EQ(shown.StarCount, run.stars) << run.time;
        EXPECT_EQ(shown.BonusCoin, run.shownBonus) << run.time;
        EXPECT_EQ(Player().Coin() - before, run.paid) << run.time;
        ASSERT_EQ(Player().Results().size(), 1u);
        EXPECT_EQ(Player().Results()[0]->StarCount, run.stars);
        // Later runs show a bonus of 0, yet the stored result has to keep the 50 although a better
        // run replaces it. Losing it would leave no record there that the bonus was paid.
        EXPECT_EQ(Player().Results()[0]->BonusCoin, 50) << "the stored result keeps the mark";
    }
    EXPECT_EQ(Player().LastLevelIndex(), 2) << "the next level opened once";
    EXPECT_EQ(screens.back(), GameElement::SuccessScreen);
}

TEST_F(RunCommandsTest, TheCameraSettingAlternatesAndIsKept) {
    StartRun();
    // The first change gives Top, so the setting starts out as Follow. Three changes prove that it
    // goes there, back and there again.
    for (Enum::CameraMode expected : {Enum::CameraMode::Top, Enum::CameraMode::Follow, Enum::CameraMode::Top}) {
        Dispatch(GameEvent::ChangeCamera);
        EXPECT_EQ(Vehicles().CameraMode(), expected);
        EXPECT_EQ(Player().Settings()->CameraMode, expected);
    }
    // The camera controller gets a frame to take up the setting. The loop ended on Top, which the
    // controller shows as its MouseOrbit mode.
    RunFrames(1);
    EXPECT_EQ(Scenes::FindWithTag("MainCamera")->Get<VehicleCameraController>()->CurrentMode(),
              VehicleCameraController::Mode::MouseOrbit);
}

}  // namespace
}  // namespace dustline
