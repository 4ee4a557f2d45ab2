#include <gtest/gtest.h>

#include "driving/DrivingTest.h"
#include "driving/camera/VehicleCameraController.h"
#include "engine/input/VirtualDevice.h"
#include "engine/render/Renderer.h"

namespace dustline {
namespace {

class CameraRigTest : public DrivingTest {
protected:
    static VehicleCameraController& Rig() { return *Scenes::FindWithTag("MainCamera")->Get<VehicleCameraController>(); }
    static Transform& CameraTransform() { return Scenes::FindWithTag("MainCamera")->GetTransform(); }
};

TEST_F(CameraRigTest, TheKeyCyclesTheModesOnlyWhileTheRigIsOn) {
    StartRun();
    using Mode = VehicleCameraController::Mode;
    for (Mode expected : {Mode::MouseOrbit, Mode::LookAt, Mode::AttachTo, Mode::SmoothFollow}) {
        VirtualDevice::SetKey("C", true);
        RunFrames(1);
        VirtualDevice::SetKey("C", false);
        RunFrames(1);
        EXPECT_EQ(Rig().CurrentMode(), expected);
    }
    Rig().SetEnabled(false);
    VirtualDevice::SetKey("C", true);
    RunFrames(2);
    EXPECT_EQ(Rig().mode, Mode::SmoothFollow);
}

TEST_F(CameraRigTest, TheChaseCameraSettlesBehindAndAboveTheCar) {
    StartRun();
    RunSeconds(4);
    const Transform& car = Vehicles().Vehicle()->GetTransform();
    const Vec3 followed = car.Position() + Rig().TargetOffset();
    // The car's own view: 8 m behind, 3 m above.
    const Vec3 wanted = followed - car.Forward() * 8.0f + Vec3(0, 3, 0);
    ExpectNear(CameraTransform().Position(), wanted, 0.15f);
    const Vec3 look = Normalized(followed + Vec3(0, 1.5f, 0) - CameraTransform().Position());
    EXPECT_GT(glm::dot(CameraTransform().Forward(), look), 0.999f);
}

TEST_F(CameraRigTest, TheChaseCameraHidesTheSceneryItTouchesButNotTheCar) {
    StartRun();
    SceneObject& rock = Build(R"({"name": "Rock", "components": {"BoxCollider": {"size": [1, 1, 1]},
        "MeshRenderer": {}}})");
    SceneObject& mountain = Build(R"({"name": "BaslangicDagi_2", "components": {"BoxCollider": {"size": [1, 1, 1]},
        "MeshRenderer": {}}})");
    RunFrames(2);
    const Vec3 at = CameraTransform().Position();
    rock.GetTransform().SetPosition(at);
    mountain.GetTransform().SetPosition(at + Vec3(0, 0.5f, 0));
    RunFrames(3);
    EXPECT_FALSE(rock.Get<MeshRenderer>()->Enabled());
    EXPECT_TRUE(mountain.Get<MeshRenderer>()->Enabled());
    rock.GetTransform().SetPosition(at + Vec3(0, 50, 0));
    RunFrames(3);
    EXPECT_TRUE(rock.Get<MeshRenderer>()->Enabled());
}

}  // namespace
}  // namespace dustline
