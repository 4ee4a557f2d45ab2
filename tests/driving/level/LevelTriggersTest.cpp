/*
 * Drives the car along z through triggers laid on the road and checks what each sets off: coins,
 * finish, start of the clock and checkpoint. Trigger builds a box with the wanted view on it, and
 * Drive holds the throttle for a while. Everything hangs on real contacts between car and trigger,
 * so the tests run for seconds or wait for a condition with a time limit.
 */
#include <gtest/gtest.h>

#include "driving/DrivingTest.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "frame/player/LevelResultVo.h"

namespace dustline {
namespace {

class LevelTriggersTest : public DrivingTest {
protected:
    /// A trigger of that view a little ahead of the car's start.
    SceneObject& Trigger(std::string_view view, float z, Vec3 size = Vec3(8, 4, 2)) {
        // The view's name serves both as the object's name and as its component, which is why a
        // coin can later be found as CoinView.
        return Build(fmt::format(R"({{"name": "{0}", "position": [0, 1, {1}], "components": {{
            "BoxCollider": {{"isTrigger": true, "size": [{2}, {3}, {4}]}}, "{0}": {{}}}}}})",
                                 view, z, size.x, size.y, size.z));
    }
    // Only the throttle is let go at the end, so the car coasts on.
    void Drive(float seconds) {
        VirtualDevice::SetKey("W", true);
        RunSeconds(seconds);
        VirtualDevice::SetKey("W", false);
        RunFrames(1);
    }
};

TEST_F(LevelTriggersTest, CoinsCountOnceAndTheFinishSucceedsTwoSecondsAfterTheFirstTouch) {
    int successes = 0;
    // Counts the events instead of noting one, so that a finish reported twice shows up.
    Ctx().GetDispatcher().AddListener(GameEvent::Success, Listener(this, [&](const Event&) { ++successes; }));
    StartRun();
    Trigger("CoinView", 8, Vec3(4, 4, 6));  // long enough for the body and the wheels to be inside at once
    Trigger("CoinView", 16);
    Trigger("FinishPoint", 30);
    float touched = 0;
    VirtualDevice::SetKey("W", true);
    // The wait ends as soon as the state changes, so the time read next is that of the first
    // touch, give or take a frame.
    ASSERT_TRUE(RunUntil([&] { return Game().State() == GameState::Completed; }, 15));
    touched = Time::Now();
    EXPECT_EQ(Game().LastResult()->CollectedCoin, 2);
    EXPECT_FALSE(Scenes::Find("CoinView")) << "picked coins go";
    Dispatch(GameEvent::Failed, FailData{FailType::Stuck, Vec3(0)});
    EXPECT_EQ(Player().FailCount(), 0) << "from the first touch of the finish on, failures are ignored";
    ASSERT_TRUE(RunUntil([&] { return successes > 0; }, 3));
    EXPECT_NEAR(Time::Now() - touched, 2, 0.1f);
    EXPECT_EQ(Controller().brake, 1) << "braked to a stop";
    EXPECT_TRUE(Vehicles().Vehicle()->Get<HazardLightSystem>()->IsTurnedOn());
    // Two more seconds give later touches of the finish the chance to report success again; the
    // count must stay at 1.
    RunSeconds(2);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Player().Results().at(0)->BonusCoin, 50) << "every coin was picked";
}

TEST_F(LevelTriggersTest, ACarThatRollsOverTheFinishLineSlowlyStillFinishes) {
    int successes = 0;
    Ctx().GetDispatcher().AddListener(GameEvent::Success, Listener(this, [&](const Event&) { ++successes; }));
    StartRun();
    // As the levels lay it: turned round, so that the car comes to the line before the finish point beyond it.
    Build(
        R"({"name": "Finish", "include": "items:Props/FinishLine", "position": [0, 0, 12], "rotation": [0, 180, 0]})");
    Drive(1);  // then coasting: the line's brakes stop the car a few metres past it
    ASSERT_TRUE(RunUntil([&] { return successes > 0; }, 15))
        << "stopped at " << Controller().Owner().GetTransform().Position().z;
    EXPECT_EQ(Game().CurrentTimeScale(), 0) << "the line stopped the clock";
}

TEST_F(LevelTriggersTest, TheStartLineStartsTheClockOnceAndFlipsTheCameraButtonEachTime) {
    StartRun();
    Ref<Button> button = HudScreenView::ChangeCameraButtonStatic();
    ASSERT_TRUE(button);
    Graphic* graphic = button->targetGraphic.Get();
    ASSERT_TRUE(graphic);
    // Switches to the top camera and turns the button red first, so that the crossing has
    // something to undo.
    button->Click();
    EXPECT_EQ(graphic->color, kRed);
    EXPECT_EQ(Vehicles().CameraMode(), Enum::CameraMode::Top);
    // The car starts before z 8, and two seconds of throttle have to carry it over the line.
    Trigger("TimerStarterView", 8);
    Drive(2);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(graphic->color, kWhite);
    EXPECT_EQ(Vehicles().CameraMode(), Enum::CameraMode::Follow);
    EXPECT_GT(Game().CurrentTime(), 0);
    const float clock = Game().CurrentTime();

    // Puts the car back before the line, so that the same trigger is crossed a second time.
    Controller().ResetTo(Vec3(0, 0.9f, 0), Vec3(0));
    RunFrames(2);
    Drive(2);
    EXPECT_TRUE(button->interactable) << "flipped back by the second crossing";
    // A line that restarted the clock would have put it back to zero, so the time must exceed the
    // one kept from the first crossing.
    EXPECT_GT(Game().CurrentTime(), clock) << "the clock kept running";
}

TEST_F(LevelTriggersTest, TheCheckpointLeavesOneMarkerThatOutlivesTheLevel) {
    StartRun();
    // The torch starts inactive and is named by the checkpoint's own field; the crossing has to
    // light it.
    SceneObject& checkPoint = Build(R"({"name": "CheckPoint", "position": [0, 1, 8], "components": {
        "BoxCollider": {"isTrigger": true, "size": [8, 4, 2]}, "CheckPoint": {"Torch": "Torch"}},
        "children": [{"name": "Torch", "active": false}]})");
    Drive(3);
    ASSERT_TRUE(Game().LastCheckPoint());
    EXPECT_TRUE(Game().IsCheckPointUsed());
    EXPECT_TRUE(checkPoint.FindChild("Torch")->ActiveSelf());
    EXPECT_EQ(Game().LastCheckPoint()->Owner().Tag(), "Checkpoint");
    // The marker takes x and z from the checkpoint, but its height is 1.6 instead of the
    // checkpoint's 1.
    ExpectNear(Game().LastCheckPoint()->Position(), Vec3(0, 1.6f, 8));  // where the car stands on the road
    // A search by tag must find the very object the game remembers, not a second marker.
    EXPECT_EQ(Scenes::FindWithTag("Checkpoint"), Ref<SceneObject>(Game().LastCheckPoint()->Owner()));
}

}  // namespace
}  // namespace dustline
