/*
 * Loads the CarTest scene, drives its car with the on-screen throttle and checks that typing a 5
 * puts it back where it stood. The start position is read after a second of running, and the later
 * distances are measured from it, so the steps rely on their order.
 */
#include <gtest/gtest.h>

#include "app/launcher/ScreenState.h"
#include "engine/input/VirtualDevice.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "engine/vehicle/VehicleController.h"
#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Context.h"
#include "mvc/ContextRoot.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

class CarTestSceneTest : public EngineTest {};

TEST_F(CarTestSceneTest, TheThrottleDrivesTheSceneCarAndFivePutsItBack) {
    Scenes::Load("CarTest");
    RunFrames(2);
    const Ref<VehicleController> car = Scenes::FindComponent<VehicleController>();
    ASSERT_TRUE(car);
    Injector& models = Scenes::FindComponent<ContextRoot>()->GetContext()->GetInjector();
    EXPECT_EQ(models.Get<IVehicleModel>().Vehicle(), Ref<SceneObject>(&car->Owner()));
    // The car gets a second to come to rest, since its return is later checked to within 0.1 of
    // this start.
    RunSeconds(1);
    Transform& body = car->GetTransform();
    const Vec3 start = body.Position();

    const Vec2 throttle = TapPosition("Throttle", {});
    VirtualDevice::PointerDown(0, throttle);
    RunSeconds(2);
    VirtualDevice::PointerUp(0, throttle);
    EXPECT_GT(car->Speed(), 3) << "the on-screen throttle drives it";
    EXPECT_GT(glm::length(body.Position() - start), 3);

    VirtualDevice::Type("55");  // two digits in one frame are no scenario
    RunFrames(2);
    // Still more than 3 away, so the pair of digits did not bring the car back.
    EXPECT_GT(glm::length(body.Position() - start), 3);

    VirtualDevice::Type("5");
    RunFrames(1);
    RunSeconds(1);
    ExpectNear(body.Position(), start, 0.1f);
    EXPECT_NEAR(body.EulerAngles().y, 0, 0.5f);
    EXPECT_NEAR(car->Speed(), 0, 0.2f);
}

}  // namespace
}  // namespace dustline
