/*
 * Feeds simulated fingers, keys and tilt into a run and checks the throttle, brake and steering
 * that reach the car's controller. Touch tests ask the HUD for the screen point of a control,
 * press there, slide in steps of a frame and then read the wheel and the controller. The HUD has
 * to be up before a control is looked up, so StartRun comes first. The garage tests follow the
 * multi-touch setting, which the garage camera switches off while it is active and the driving
 * controls need on.
 */
#include <gtest/gtest.h>

#include "driving/DrivingTest.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualDevice.h"
#include "engine/ui/Ui.h"
#include "frame/player/SettingsVo.h"
#include "screens/garage/GarageCameraController.h"

namespace dustline {
namespace {

class ControlsTest : public DrivingTest {
protected:
    // Uses EXPECT because the ASSERT macros need a function that returns void. A missing control
    // fails the test but yields the origin, so nothing empty is dereferenced.
    static Vec2 Point(std::string_view path) {
        Ref<SceneObject> object = Hud().FindChild(path);
        EXPECT_TRUE(object) << path;
        std::optional<Vec2> point = object ? Ui::TapPoint(*object) : std::nullopt;
        EXPECT_TRUE(point) << path << " cannot be touched";
        return point.value_or(Vec2(0));
    }
    static SteerView& Wheel() { return *Hud().FindChild("Controls/TypeA/Wheel")->Get<SteerView>(); }
    /// Moves a finger from `from` to `to` in steps of a frame each.
    void Slide(int finger, Vec2 from, Vec2 to, int steps) {
        // Starts at 1 because the finger is already at `from`, and the last step lands exactly on
        // `to`. With four steps the finger passes 25, 50, 75 and 100 percent of the way.
        for (int i = 1; i <= steps; ++i) {
            VirtualDevice::PointerMove(finger, from + (to - from) * (static_cast<float>(i) / steps));
            RunFrames(1);
        }
    }
};

TEST_F(ControlsTest, TwoFingersSteerAndAccelerateAtOnce) {
    StartRun();
    ASSERT_EQ(Shown(), "HudScreen");
    ASSERT_EQ(Game().State(), GameState::Playing);
    const Vec2 wheel = Point("Controls/TypeA/Wheel");
    // Screen y grows upwards, so adding 100 reaches the top of the wheel.
    const Vec2 top = wheel + Vec2(0, 100);
    VirtualDevice::PointerDown(1, top);
    RunFrames(1);
    VirtualDevice::PointerDown(2, Point("Controls/TypeA/Pedals/Throttle"));
    // A quarter turn clockwise about the wheel's centre.
    Slide(1, top, wheel + Vec2(70, 70), 4);
    // The corner at (70, 70) is 99 pixels from the centre, so the two straight slides stay near a
    // circle of radius 100 and together turn the wheel by 90 degrees.
    Slide(1, wheel + Vec2(70, 70), wheel + Vec2(100, 0), 4);
    RunFrames(1);
    EXPECT_NEAR(Wheel().Angle(), 90, 3);
    EXPECT_NEAR(Controller().steering, 0.75f, 0.03f);
    EXPECT_EQ(Controller().throttle, 1);
    const float heading = Vehicles().Vehicle()->GetTransform().EulerAngles().y;
    RunSeconds(2);
    EXPECT_GT(Controller().Speed(), 2);
    // DeltaAngle copes with a heading that wraps past 360, where a plain subtraction would be off
    // by a full turn. Positive is to the right.
    EXPECT_GT(DeltaAngle(heading, Vehicles().Vehicle()->GetTransform().EulerAngles().y), 5) << "it turns right";

    VirtualDevice::PointerUp(2, Point("Controls/TypeA/Pedals/Throttle"));
    RunFrames(2);
    EXPECT_EQ(Controller().throttle, 0);
    EXPECT_NEAR(Controller().steering, 0.75f, 0.05f) << "the other finger still holds the wheel";
}

TEST_F(ControlsTest, LiftingTheFingerReleasesTheWheelWithOrWithoutADrag) {
    StartRun();
    const Vec2 wheel = Point("Controls/TypeA/Wheel");
    VirtualDevice::PointerDown(1, wheel + Vec2(0, 100));
    RunFrames(1);
    EXPECT_TRUE(Wheel().IsHeld());
    // No move comes between press and release, so this catches a wheel that lets go only at the
    // end of a drag.
    VirtualDevice::PointerUp(1, wheel + Vec2(0, 100));
    RunFrames(2);
    EXPECT_FALSE(Wheel().IsHeld()) << "a tap without a drag lets go";

    VirtualDevice::PointerDown(1, wheel + Vec2(0, 100));
    RunFrames(1);
    // From the top straight to the left side. The angle is taken about the centre, so the finger
    // ends at -90 degrees although the path cuts the corner.
    Slide(1, wheel + Vec2(0, 100), wheel + Vec2(-100, 0), 6);
    EXPECT_LT(Wheel().Angle(), -60);
    VirtualDevice::PointerUp(1, wheel + Vec2(-100, 0));
    RunFrames(1);
    EXPECT_FALSE(Wheel().IsHeld());
    // With the frame already run this makes seven. At 20 degrees a frame, 90 degrees need five, so
    // the wheel has time to reach exactly 0.
    RunFrames(6);
    EXPECT_EQ(Wheel().Angle(), 0) << "it turns back by 20 degrees a frame";
    EXPECT_EQ(Controller().steering, 0);
}

TEST_F(ControlsTest, TheKeysDriveSteerAndBrake) {
    StartRun();
    VirtualDevice::SetKey("W", true);
    RunSeconds(1.5f);
    EXPECT_EQ(Controller().throttle, 1);
    EXPECT_GT(Controller().Speed(), 1);
    VirtualDevice::SetKey("D", true);
    VirtualDevice::SetKey("A", true);
    RunFrames(2);
    EXPECT_EQ(Controller().steering, 1) << "D wins over A";
    VirtualDevice::SetKey("D", false);
    RunFrames(2);
    EXPECT_EQ(Controller().steering, -1);
    VirtualDevice::SetKey("A", false);
    VirtualDevice::SetKey("W", false);
    VirtualDevice::SetKey("Space", true);
    RunFrames(2);
    EXPECT_EQ(Controller().throttle, 0);
    EXPECT_EQ(Controller().brake, 1);
    EXPECT_EQ(Controller().steering, 0);
    // The car has to be almost at rest before S is pressed, so that S is tested as reverse:
    // throttle -1 with the brake off.
    RunSeconds(2);
    EXPECT_NEAR(Controller().Speed(), 0, 0.2f);
    VirtualDevice::SetKey("Space", false);
    VirtualDevice::SetKey("S", true);
    RunSeconds(1);
    EXPECT_EQ(Controller().brake, 0);
    EXPECT_EQ(Controller().throttle, -1);
    EXPECT_LT(Controller().Speed(), -0.5f);
}

TEST_F(ControlsTest, KeySteeringFollowsTheKeysWithinAFifthOfASecondBothWays) {
    StartRun();
    VirtualDevice::SetKey("W", true);
    RunSeconds(2);
    for (const char* key : {"D", "A"}) {
        SCOPED_TRACE(key);
        // Turns left steering positive, so the same comparisons serve both keys: for A, a share of
        // -1 times -1 gives 1.
        const float side = key[0] == 'D' ? 1.0f : -1.0f;
        VirtualDevice::SetKey(key, true);
        RunFrames(3);
        const float early = Controller().SteerShare() * side;
        // Nine frames held in all. The 0.3 s in the message matches 30 frames a second, as does
        // 0.2 s for the six frames after release.
        RunFrames(6);
        EXPECT_GT(early, 0.1f);
        EXPECT_LT(early, Controller().SteerShare() * side) << "it grows while the key is held";
        EXPECT_EQ(Controller().SteerShare(), side) << "at full steering after 0.3 s";
        VirtualDevice::SetKey(key, false);
        RunFrames(6);
        EXPECT_EQ(Controller().SteerShare(), 0) << "straight again within 0.2 s of letting go";
        // Six more frames show that the steering does not swing past the middle, and the next key
        // starts from straight.
        RunFrames(6);
        EXPECT_EQ(Controller().SteerShare(), 0) << "and no steer builds up after";
    }
}

TEST_F(ControlsTest, OutsideARunTheInputsKeepTheirValues) {
    StartRun();
    VirtualDevice::SetKey("W", true);
    RunFrames(2);
    // The state is changed before the key is let go, so the release falls outside play and the
    // throttle must stay at its last value.
    Game().SetState(GameState::Pause);
    VirtualDevice::SetKey("W", false);
    RunFrames(2);
    EXPECT_EQ(Controller().throttle, 1);
}

TEST_F(ControlsTest, TheChosenSchemeIsTheOneShown) {
    // Written before the run starts, so the HUD has to open with this scheme already chosen.
    Player().Settings()->ControllerType = ControlType::D;
    StartRun();
    Ref<SceneObject> controls = Hud().FindChild("Controls");
    for (const char* name : {"TypeA", "TypeB", "TypeC"}) EXPECT_FALSE(controls->FindChild(name)->ActiveSelf()) << name;
    EXPECT_TRUE(controls->FindChild("TypeD")->ActiveSelf());
    VirtualDevice::Tilt(0.35f);
    RunFrames(3);
    EXPECT_NEAR(Controller().steering, 0.5f, 0.01f);
}

/// A level asked for before the garage has drawn: the garage camera wakes, and the HUD's controls come in the same
/// frame or the next.
class GarageHandoverTest : public ControlsTest, public testing::WithParamInterface<int> {};

TEST_P(GarageHandoverTest, TheControlsGetBothFingersAndKeepThemAsTheGarageGoes) {
    const Ref<SceneObject> garage =
        Build(R"({"name": "GarageCameraRig", "components": {"GarageCameraController": {}}})");
    // Checked before a frame has run: building the object is enough for the garage camera to
    // switch multi-touch off.
    EXPECT_FALSE(Input::MultiTouch()) << "one finger orbits the garage";
    // With 0 the run starts before the garage camera has had a frame, with 1 just after it; the
    // hand-over must work in both orders.
    RunFrames(GetParam());
    StartRun();
    EXPECT_TRUE(Input::MultiTouch());
    // The garage goes while the driving controls are already up. If its departure switched
    // multi-touch off again, the second finger would never reach the throttle.
    DestroyNow(garage);
    RunFrames(1);
    ASSERT_TRUE(Input::MultiTouch());

    const Vec2 wheel = Point("Controls/TypeA/Wheel") + Vec2(0, 100);
    const Vec2 throttle = Point("Controls/TypeA/Pedals/Throttle");
    VirtualDevice::PointerDown(1, wheel);
    RunFrames(1);
    VirtualDevice::PointerDown(2, throttle);
    RunFrames(2);
    EXPECT_TRUE(Wheel().IsHeld());
    EXPECT_EQ(Controller().throttle, 1) << "the second finger reaches the throttle";
    // Lifts both fingers and lets frames pass, so that no pointer is still down when the test
    // ends.
    VirtualDevice::PointerUp(2, throttle);
    VirtualDevice::PointerUp(1, wheel);
    RunFrames(2);
}

INSTANTIATE_TEST_SUITE_P(FramesBetween, GarageHandoverTest, testing::Values(0, 1));

TEST_F(ControlsTest, TheGarageCameraGivesBackTheSettingItFound) {
    // Both starting values are needed: code that simply switched multi-touch on when the garage
    // goes would pass with true alone.
    for (const bool before : {true, false}) {
        Input::SetMultiTouch(before);
        const Ref<SceneObject> garage =
            Build(R"({"name": "GarageCameraRig", "components": {"GarageCameraController": {}}})");
        RunFrames(1);
        EXPECT_FALSE(Input::MultiTouch());
        // No frame runs between these steps, so the setting must change at once. Switching the
        // object on again takes multi-touch away a second time, and destroying it must give back
        // the same value.
        garage->SetActive(false);
        EXPECT_EQ(Input::MultiTouch(), before);
        garage->SetActive(true);
        EXPECT_FALSE(Input::MultiTouch()) << "off again while it orbits";
        DestroyNow(garage);
        EXPECT_EQ(Input::MultiTouch(), before);
    }
}

}  // namespace
}  // namespace dustline
