/*
 * Opens the garage and checks the stage that holds the car: when it shows, how the car turns and
 * how the camera orbits it. Screen and advert events are dispatched straight to the handlers, and
 * their effect on the stage is checked with no frame between. The drag tests go through the
 * virtual pointer instead, so each press, move and release needs a frame to be noticed. They read
 * the resulting turn or height from the transforms as well as from the controllers.
 */
#include "engine/core/Application.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "screens/GarageSceneTest.h"
#include "screens/garage/GarageCameraController.h"
#include "screens/garage/GarageView.h"

namespace dustline {
namespace {

class GarageStageTest : public GarageSceneTest {
protected:
    // Returns the first stage found under the scene roots, or null if no root holds one.
    static Ref<GarageView> Stage() {
        for (SceneObject* root : Scenes::Roots()) {
            if (Ref<GarageView> stage = root->GetInChildren<GarageView>(Search::All)) return stage;
        }
        return nullptr;
    }
    /// A point on screen over the car, where no button lies.
    static Vec2 OverTheCar() { return Vec2(Application::ScreenSize()) * Vec2(0.5f, 0.55f); }
};

TEST_F(GarageStageTest, TheCarStandsStillInTheHolderAndTheStageShowsOnlyBehindTheHubAndThePhotoScreen) {
    ASSERT_TRUE(OpenGarage());
    // The reference is kept for the whole test, because the stage's object is switched off and on
    // below.
    const Ref<GarageView> stage = Stage();
    ASSERT_TRUE(stage);
    const Ref<SceneObject> car = Get<IVehicleModel>().Vehicle();
    EXPECT_EQ(car->GetTransform().Parent(), stage->CarHolder);
    ASSERT_TRUE(car->Get<Rigidbody>());
    EXPECT_TRUE(car->Get<Rigidbody>()->IsKinematic());
    const Vec3 standing = car->GetTransform().Position();
    RunSeconds(1);
    EXPECT_NEAR(car->GetTransform().Position().y, standing.y, 1e-3f) << "a kinematic car does not fall";
    EXPECT_TRUE(Get<ISceneModel>().GarageLoaded());

    Events().Dispatch(ScreenEvent::ChangeScreen, GameElement::SettingsScreen);
    EXPECT_FALSE(stage->Owner().ActiveSelf());
    Events().Dispatch(ScreenEvent::ChangeScreen, GameElement::Back);
    EXPECT_TRUE(stage->Owner().ActiveSelf()) << "back from the settings to the hub";
    Events().Dispatch(ScreenEvent::ChangeScreen, GameElement::SettingsScreen);
    Events().Dispatch(ScreenEvent::ChangeScreen, GameElement::PhotoScreen);
    EXPECT_TRUE(stage->Owner().ActiveSelf());
    // The photo screen shows the car without its idle turn; the garage screen below turns that on
    // again.
    EXPECT_FALSE(stage->CarController->AutoRotate);
    Events().Dispatch(AdEvent::AdOpening);
    EXPECT_FALSE(stage->Owner().ActiveSelf());
    Events().Dispatch(AdEvent::AdClosed);
    Events().Dispatch(ScreenEvent::ChangeScreen, GameElement::GarageScreen);
    EXPECT_TRUE(stage->Owner().ActiveSelf());
    EXPECT_TRUE(stage->CarController->AutoRotate);
    EXPECT_EQ(Get<IVehicleModel>().Vehicle(), car) << "the same car comes back";
}

TEST_F(GarageStageTest, ADragTurnsTheCarAndOnReleaseItSpinsOnAndSlowsToItsIdleTurn) {
    ASSERT_TRUE(OpenGarage());
    const Ref<GarageCarController> table = Stage()->CarController;
    const Transform& turntable = table->GetTransform();
    // The turntable's local z axis stands upright, so a turn leaves Forward alone and swings
    // Right. The angle between the old and the new Right is therefore the angle turned.
    const Vec3 up = turntable.Forward();
    const Vec3 before = turntable.Right();
    const Vec2 start = OverTheCar();
    VirtualDevice::PointerDown(0, start);
    // The press gets a frame of its own, so that the move in the next frame is measured from it.
    RunFrames(1);
    VirtualDevice::PointerMove(0, start - Vec2(120, 0));  // to the left: positive turns
    RunFrames(1);
    EXPECT_FALSE(table->Rotating()) << "the car follows the finger alone";
    EXPECT_EQ(table->Direction(), 1);
    EXPECT_FLOAT_EQ(table->Speed(), table->MaxSpeed) << "120 pixels in a frame is a fast drag";
    // Rounding can take the dot product of two unit vectors just past 1, where acos gives NaN;
    // hence the clamp.
    const float turned = glm::degrees(std::acos(std::clamp(glm::dot(before, turntable.Right()), -1.0f, 1.0f)));
    // Six pixels make a degree, so 120 pixels turn the car by about 20.
    EXPECT_NEAR(turned, 120 / 6.0f, 1.0f);
    ExpectNear(turntable.Forward(), up);  // about its upright axis only

    VirtualDevice::PointerUp(0, start - Vec2(120, 0));
    RunFrames(2);
    EXPECT_TRUE(table->Rotating());
    EXPECT_LT(table->Speed(), table->MaxSpeed);
    RunSeconds(5);
    // The speed must come to rest on its minimum, not merely near it.
    EXPECT_FLOAT_EQ(table->Speed(), table->MinSpeed);
}

TEST_F(GarageStageTest, TheOrbitStartsAtItsFirstPhaseAndDraggingNeverTakesItOutOfItsHeightRange) {
    ASSERT_TRUE(OpenGarage());
    const Ref<GarageCameraController> orbit = Scenes::FindComponent<GarageCameraController>();
    ASSERT_TRUE(orbit);
    EXPECT_FLOAT_EQ(orbit->XPhase(), GarageCameraController::kFirstPhase);
    EXPECT_FLOAT_EQ(orbit->YPhase(), GarageCameraController::kFirstHeight);
    const Vec3 target = orbit->target->Position();
    const Vec3 camera = orbit->garageCamera->GetTransform().Position();
    // The height phase is the camera's height above the target in world units.
    EXPECT_NEAR(camera.y - target.y, GarageCameraController::kFirstHeight, 1e-3f);

    const Vec2 start = OverTheCar();
    VirtualDevice::PointerDown(0, start);
    RunFrames(1);
    for (int step = 1; step <= 10; ++step) {
        VirtualDevice::PointerMove(0, start - Vec2(0, 30.0f * float(step)));  // down raises the camera
        RunFrames(1);
    }
    VirtualDevice::PointerUp(0, start - Vec2(0, 300));
    RunFrames(1);
    // Ten moves of 30 pixels ask for more height than allowed, so the target stops at the limit.
    // The camera eases after it, which is why its position is checked three seconds later and with
    // a wider tolerance.
    EXPECT_FLOAT_EQ(orbit->YPhaseTarget(), GarageCameraController::kHighest);
    RunSeconds(3);
    EXPECT_NEAR(orbit->garageCamera->GetTransform().Position().y - target.y, GarageCameraController::kHighest, 0.05f);
}

}  // namespace
}  // namespace dustline
