/*
 * Runs the main camera's rig behind a car and checks the camera's position and direction against a
 * pose worked out from the car. Each test starts a run, picks a camera mode by key, by writing the
 * mode field or by a game event, lets frames pass and then compares transforms with a tolerance.
 * Simulated input is followed by at least one frame, so that the rig has a chance to read it.
 * Smoothed modes get seconds rather than frames, since they have to converge before a comparison
 * means anything.
 */
#include <gtest/gtest.h>

#include "driving/DrivingTest.h"
#include "driving/camera/VehicleCameraController.h"
#include "engine/input/VirtualDevice.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Ui.h"

namespace dustline {
namespace {

class CameraRigTest : public DrivingTest {
protected:
    // Both helpers look the camera up by its tag on each call and dereference the result
    // unchecked, so a tagged camera must be in the scene; the tests call StartRun before using
    // them.
    static VehicleCameraController& Rig() { return *Scenes::FindWithTag("MainCamera")->Get<VehicleCameraController>(); }
    static Transform& CameraTransform() { return Scenes::FindWithTag("MainCamera")->GetTransform(); }
};

TEST_F(CameraRigTest, TheKeyCyclesTheModesOnlyWhileTheRigIsOn) {
    StartRun();
    using Mode = VehicleCameraController::Mode;
    // The list ends with SmoothFollow, so the run has to begin in the mode just before MouseOrbit,
    // and four presses make one full cycle.
    for (Mode expected : {Mode::MouseOrbit, Mode::LookAt, Mode::AttachTo, Mode::SmoothFollow}) {
        VirtualDevice::SetKey("C", true);
        RunFrames(1);
        // Releasing the key for a frame makes the next pass a new press instead of one long hold,
        // so each pass moves the mode by one step.
        VirtualDevice::SetKey("C", false);
        RunFrames(1);
        EXPECT_EQ(Rig().CurrentMode(), expected);
    }
    Rig().SetEnabled(false);
    VirtualDevice::SetKey("C", true);
    RunFrames(2);
    // The loop left the mode at SmoothFollow, so an unchanged value shows the press was ignored;
    // one step more would have given MouseOrbit.
    EXPECT_EQ(Rig().mode, Mode::SmoothFollow);
}

TEST_F(CameraRigTest, TheMountRidesWithTheCarAndTheStandingCameraTurnsAfterIt) {
    StartRun();
    using Mode = VehicleCameraController::Mode;
    // No brake is applied after W is let go, so the car may still be rolling when the expectations
    // run.
    const auto driveOn = [this] {
        VirtualDevice::SetKey("W", true);
        RunSeconds(2);
        VirtualDevice::SetKey("W", false);
        RunFrames(1);
    };
    const Transform& car = Vehicles().Vehicle()->GetTransform();
    Rig().mode = Mode::AttachTo;
    RunFrames(2);
    driveOn();
    ASSERT_GT(car.Position().z, 5) << "the car drove on";
    // The mount is optional: without one, the camera is expected at the car's own transform.
    const Transform* mount = Rig().attachTo.attachTarget ? &*Rig().attachTo.attachTarget : &car;
    ExpectNear(CameraTransform().Position(), mount->Position(), 0.01f);
    EXPECT_GT(glm::dot(CameraTransform().Forward(), car.Forward()), 0.99f);

    Rig().mode = Mode::LookAt;
    RunFrames(2);
    // Taken only after two frames in LookAt, so that the spot compared later is one this mode has
    // already held.
    const Vec3 standing = CameraTransform().Position();
    driveOn();
    // The extra second lets the camera's rotation catch up with the car before its direction is
    // checked.
    RunSeconds(1);
    ExpectNear(CameraTransform().Position(), standing, 0.05f);
    const Vec3 toCar = Normalized(car.Position() + Rig().TargetOffset() - CameraTransform().Position());
    // Both vectors are unit length, so the dot product is the cosine of the angle between them;
    // above 0.99 means within about 8 degrees.
    EXPECT_GT(glm::dot(CameraTransform().Forward(), toCar), 0.99f);
}

TEST_F(CameraRigTest, TheChaseCameraSettlesBehindAndAboveTheCar) {
    StartRun();
    RunSeconds(4);
    const Transform& car = Vehicles().Vehicle()->GetTransform();
    const Vec3 followed = car.Position() + Rig().TargetOffset();
    // The car's own view: 8 m behind, 3 m above.
    const Vec3 wanted = followed - car.Forward() * 8.0f + Vec3(0, 3, 0);
    ExpectNear(CameraTransform().Position(), wanted, 0.15f);
    // The camera aims 1.5 m above the followed point, not at the point itself, and 0.999 allows
    // only about 2.6 degrees of error.
    const Vec3 look = Normalized(followed + Vec3(0, 1.5f, 0) - CameraTransform().Position());
    EXPECT_GT(glm::dot(CameraTransform().Forward(), look), 0.999f);
}

TEST_F(CameraRigTest, OverAJumpTheChaseCameraRisesAfterTheCarSlowly) {
    StartRun();
    RunSeconds(4);
    const float settled = CameraTransform().Position().y;
    // Thrown 6 m up: in the air the camera lags behind, and once the car is down again it settles as before.
    Controller().ResetTo(Vec3(0, 7, 0), Vec3(0));
    // Starts at y 7 and moves up at 6 m/s; the wheel count below confirms that the car is still
    // airborne when the camera is measured.
    Vehicles().Vehicle()->Get<Rigidbody>()->SetVelocity(Vec3(0, 6, 0));
    RunSeconds(0.5f);
    ASSERT_EQ(Controller().GroundedWheelCount(), 0);
    // Subtracts 0.9 as the car's resting height. A car at y 8.9 has risen 8, so the camera may
    // have risen by less than 2.4.
    const float followedRise = Vehicles().Vehicle()->GetTransform().Position().y - 0.9f;
    EXPECT_LT(CameraTransform().Position().y - settled, followedRise * 0.3f);
    RunSeconds(5);
    EXPECT_NEAR(CameraTransform().Position().y, settled, 0.15f);
}

TEST_F(CameraRigTest, TheChaseCameraHidesTheSceneryItTouchesButNotTheCar) {
    StartRun();
    SceneObject& rock = Build(R"({"name": "Rock", "components": {"BoxCollider": {"size": [1, 1, 1]},
        "MeshRenderer": {}}})");
    // Has the same collider and renderer as the rock, so its name is what has to keep it visible
    // when the camera touches it.
    SceneObject& mountain = Build(R"({"name": "BaslangicDagi_2", "components": {"BoxCollider": {"size": [1, 1, 1]},
        "MeshRenderer": {}}})");
    RunFrames(2);
    const Vec3 at = CameraTransform().Position();
    rock.GetTransform().SetPosition(at);
    // Half a metre up, the 1 m box still reaches down to the camera's point.
    mountain.GetTransform().SetPosition(at + Vec3(0, 0.5f, 0));
    RunFrames(3);
    EXPECT_FALSE(rock.Get<MeshRenderer>()->Enabled());
    EXPECT_TRUE(mountain.Get<MeshRenderer>()->Enabled());
    // Moving the rock away must bring its renderer back, so hiding lasts only as long as the
    // contact.
    rock.GetTransform().SetPosition(at + Vec3(0, 50, 0));
    RunFrames(3);
    EXPECT_TRUE(rock.Get<MeshRenderer>()->Enabled());
}

TEST_F(CameraRigTest, TheTopCameraOrbitsByDragsWithinItsHeights) {
    StartRun();
    Dispatch(GameEvent::ChangeCamera);
    ASSERT_EQ(Vehicles().CameraMode(), Enum::CameraMode::Top);
    // Presses for a frame, moves in ten equal steps of a frame each, releases, and then waits two
    // seconds for the orbit to settle, so the caller can read a resting camera.
    const auto drag = [this](Vec2 from, Vec2 to) {
        VirtualDevice::PointerDown(1, from);
        RunFrames(1);
        for (int i = 1; i <= 10; ++i) {
            VirtualDevice::PointerMove(1, from + (to - from) * (i / 10.0f));
            RunFrames(1);
        }
        VirtualDevice::PointerUp(1, to);
        RunSeconds(2);
    };
    const auto height = [] {
        return CameraTransform().Position().y - Vehicles().Vehicle()->GetTransform().Position().y;
    };
    drag(Vec2(640, 200), Vec2(640, 50));  // down: the camera rises by 15, and stops at its highest height
    EXPECT_NEAR(height(), 20, 0.3f);
    drag(Vec2(640, 100), Vec2(640, 400));  // far up: it stops at the lowest height
    EXPECT_NEAR(height(), 2, 0.3f);
    const Vec3 before = CameraTransform().Position();
    drag(Vec2(640, 200), Vec2(740, 200));  // across: it circles the car by a radian per 10 pixels
    // 100 pixels turn the camera by 10 radians. The straight distance between two points on a
    // circle of radius 12 is 2 * 12 * |sin(10 / 2)|, about 23.
    EXPECT_NEAR(glm::length(CameraTransform().Position() - before), 2 * 12 * std::abs(std::sin(5.0f)), 0.5f);
    const float angle = Rig().mouseOrbit.XPhaseTarget(), rise = Rig().mouseOrbit.YPhaseTarget();
    const std::optional<Vec2> coins = Ui::TapPoint(*Hud().FindChild("Top/Coins"));
    ASSERT_TRUE(coins);
    // Starts 60 pixels right of the coin display and ends 60 pixels left of it. The targets are
    // compared exactly, since an ignored drag must not change them at all.
    drag(*coins + Vec2(60, 0), *coins - Vec2(60, 0));
    EXPECT_EQ(Rig().mouseOrbit.XPhaseTarget(), angle) << "a drag over the HUD leaves the camera";
    EXPECT_EQ(Rig().mouseOrbit.YPhaseTarget(), rise);
    const Vec3 car = Vehicles().Vehicle()->GetTransform().Position();
    // Leaves height out: the orbit keeps a horizontal radius of 12 even at its lowest height.
    EXPECT_NEAR(glm::length(Vec2(CameraTransform().Position().x - car.x, CameraTransform().Position().z - car.z)), 12,
                0.2f);
}

}  // namespace
}  // namespace dustline
