/*
 * Drives the car on the proving ground with the keyboard and checks driving, steering, braking,
 * reversing and the camera in one run. Each stage starts from the speed and heading that the one
 * before it left, so the stages cannot be reordered freely.
 */
#include <gtest/gtest.h>

#include "engine/input/VirtualDevice.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleGround.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

class ProvingTest : public EngineTest {
protected:
    ProvingTest() {
        LoadProvingGround([&] { RunFrames(1); });
        RunFrames(1);
        car = Scenes::FindComponent<VehicleController>();
        camera = Scenes::Find("Camera");
    }

    /// Holds a key down for a while.
    void Hold(const char* key, float seconds) {
        VirtualDevice::SetKey(key, true);
        RunSeconds(seconds);
        VirtualDevice::SetKey(key, false);
        // One more frame lets the release of the key be seen before the caller goes on.
        RunFrames(1);
    }

    Ref<VehicleController> car;
    Ref<SceneObject> camera;
};

TEST_F(ProvingTest, TheKeysDriveTheCarAlongTheRoadAndTheCameraFollows) {
    ASSERT_TRUE(car);
    ASSERT_TRUE(camera);
    RunSeconds(1);  // it settles on its wheels
    EXPECT_EQ(car->GroundedWheelCount(), 4);
    Transform& body = car->GetTransform();
    const Vec3 start = body.Position();

    Hold("W", 1.5f);
    EXPECT_GT(car->Speed(), 5) << "W drives forwards";
    EXPECT_GT(body.Position().z, start.z + 4);
    EXPECT_NEAR(body.Position().x, start.x, 0.5f) << "along the road";

    const float heading = body.EulerAngles().y;
    // A goes down before Hold and up after it, so both keys are down for the full 1.5 seconds.
    VirtualDevice::SetKey("A", true);
    Hold("W", 1.5f);
    VirtualDevice::SetKey("A", false);
    EXPECT_GT(DeltaAngle(body.EulerAngles().y, heading), 5) << "A turns left";
    EXPECT_GT(body.Position().y, -1) << "still on the road";

    // The car is still rolling here, so S first slows it; the next hold of the same key takes the
    // speed below zero.
    Hold("S", 2.5f);
    EXPECT_LT(car->Speed(), 1) << "S brakes";
    Hold("S", 1.5f);
    EXPECT_LT(car->Speed(), -0.5f) << "and then reverses";

    // Points from the camera to the car, so a positive dot product with the car's forward
    // direction puts the camera on the rear side.
    const Vec3 behind = body.Position() - camera->GetTransform().Position();
    EXPECT_LT(glm::length(behind), 12) << "the camera keeps up";
    EXPECT_GT(glm::dot(behind, body.Forward()), 0) << "from behind";

    car->throttle = 0.3f;
    RunFrames(2);
    EXPECT_EQ(car->throttle, 0.3f) << "with no key held, another driver keeps the wheel";
}

}  // namespace
}  // namespace dustline
