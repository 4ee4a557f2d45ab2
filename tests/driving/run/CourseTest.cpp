#include <gtest/gtest.h>

#include "driving/DrivingTest.h"
#include "driving/camera/SuccessCameraController.h"
#include "engine/assets/Bundle.h"
#include "engine/input/VirtualDevice.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "frame/player/LevelResultVo.h"

namespace dustline {
namespace {

/// A short straight course of the road kit's own pieces, driven by the first car.
class CourseTest : public DrivingTest {
protected:
    CourseTest() {
        for (const char* name : {"shader", "items", "wrangler"})
            bundles.push_back(Bundle::Open(Bundle::ContentPath(name)));
        DestroyNow(Scenes::Find("Level"));
        DestroyNow(Scenes::Find("Ground"));
        SceneObject& level = Build(R"({"name": "Level", "children": [{"name": "LevelRoot", "tag": "LevelRoot"}]})");
        Transform& root = level.FindChild("LevelRoot")->GetTransform();
        Ref<Transform> tip = Place("items:Props/StartLine", root, nullptr);
        for (int piece = 0; piece < 4; ++piece) {
            Ref<Transform> start = tip;
            tip = Place("items:Road/StraightWide", root, tip);
            if (piece == 1) Place("items:Props/Coin", root, start, Vec3(0, 1.3f, 10));
            if (piece == 2) Place("items:Props/CheckPoint", root, start, Vec3(0, 0.05f, 10), Vec3(90, 0, 0));
        }
        finish = Place("items:Props/FinishLine", root, tip);
        finish->SetRotation(FromEuler(Vec3(0, 180, 0)));
        LevelView& view = level.Add<LevelView>();
        view.StartPoint = Scenes::Find("StartPoint")->GetTransform();
        RunFrames(1);
    }

    /// A copy of the template at `at`'s tip (the origin without one); returns its own tip.
    static Ref<Transform> Place(const std::string& id, Transform& root, Ref<Transform> at, Vec3 offset = Vec3(0),
                                Vec3 angles = Vec3(0)) {
        SceneObject& copy = Instantiate(*Assets::Load<Template>(id), root);
        const Vec3 base = at ? at->Position() : Vec3(0);
        copy.GetTransform().SetPose(base + offset, FromEuler(angles));
        Ref<SceneObject> tip = copy.FindChild("Tip");
        return tip ? tip->GetTransform() : copy.GetTransform();
    }

    /// Puts the first car on the start line and starts the level.
    SceneObject& StartWithTheFirstCar() {
        SceneObject& car =
            Instantiate(*Assets::Load<Template>("wrangler:Wrangler"), Scenes::Find("LevelRoot")->GetTransform());
        Vehicles().SetVehicle(car);
        SceneModel().SetCarLoaded(true);
        SceneModel().SetEnvironmentLoaded(true);
        Dispatch(GameEvent::StartLevel);
        RunFrames(2);
        return car;
    }

    /// Drives the first car from the start to the finish and waits for the result.
    SceneObject& DriveToTheFinish() {
        SceneObject& car = StartWithTheFirstCar();
        VirtualDevice::SetKey("W", true);
        EXPECT_TRUE(RunUntil([] { return Shown() == "SuccessScreen"; }, 40))
            << "at z " << car.GetTransform().Position().z;
        VirtualDevice::SetKey("W", false);
        return car;
    }

    std::vector<std::shared_ptr<Bundle>> bundles;
    Ref<Transform> finish;  // the finish line
};

TEST_F(CourseTest, TheFirstCarDrivesTheCourseFromTheStartLineToTheFinish) {
    SceneObject& car = StartWithTheFirstCar();
    ASSERT_EQ(Game().State(), GameState::Playing);
    RunSeconds(1);
    EXPECT_EQ(Game().CurrentTime(), 0) << "the clock waits for the start gateway";

    VirtualDevice::SetKey("W", true);
    ASSERT_TRUE(RunUntil([] { return Shown() == "SuccessScreen"; }, 40))
        << "at z " << car.GetTransform().Position().z << ": " << fmt::format("{}", fmt::join(Logger().lines, "; "));
    VirtualDevice::SetKey("W", false);
    const LevelResultVo& result = *Game().LastResult();
    EXPECT_GT(result.ElapsedTime, 2) << "timed from the start gateway to the finish line";
    EXPECT_LT(result.ElapsedTime, 10);
    EXPECT_EQ(result.CollectedCoin, 1);
    EXPECT_EQ(Player().Results().size(), 1u);
    EXPECT_EQ(Player().LastLevelIndex(), 2);
    EXPECT_TRUE(car.Get<HazardLightSystem>()->IsTurnedOn());
    EXPECT_LT(Controller().Speed(), 0.5f) << "stopped at the finish";
}

/// The camera that circles the car after the finish sees it, in the open, all the way round: nothing solid lies
/// between them, and the car stands in the picture beside the result card rather than behind it.
TEST_F(CourseTest, TheFinishCameraCirclesTheCarInTheOpenBesideTheCard) {
    SceneObject& car = DriveToTheFinish();
    SceneObject& camera = *Scenes::FindWithTag("MainCamera");
    Ref<SuccessCameraController> circle = camera.Get<SuccessCameraController>();
    ASSERT_TRUE(circle && circle->Enabled());
    const Vec3 stop = finish->InverseTransformPoint(car.GetTransform().Position());
    const Camera& lens = *camera.Get<Camera>();
    const Rect screen = lens.PixelRect();
    const float cardLeft = screen.Center().x - circle->cardHalfWidth * screen.Size().y / 720;
    float turned = 0;
    Vec3 last = camera.GetTransform().Position() - car.GetTransform().Position();
    while (turned < 360) {
        RunSeconds(1);
        const Vec3 eye = camera.GetTransform().Position(), at = car.GetTransform().Position();
        const Vec3 offset = eye - at;
        turned += Degrees(std::acos(std::clamp(
            glm::dot(glm::normalize(Vec2(offset.x, offset.z)), glm::normalize(Vec2(last.x, last.z))), -1.0f, 1.0f)));
        last = offset;
        const Vec3 middle = at + kUp * 0.8f;
        for (const RaycastHit& hit :
             Physics::RaycastAll(Ray{eye, glm::normalize(middle - eye)}, glm::distance(eye, middle))) {
            EXPECT_TRUE(hit.collider->GetTransform().IsWithin(car.GetTransform()))
                << hit.collider->Owner().Name() << " hides the car after " << turned << " degrees; it stopped at "
                << stop.x << ", " << stop.y << ", " << stop.z << " of the finish line";
        }
        const Vec3 shown = lens.WorldToScreenPoint(middle);
        EXPECT_GT(shown.z, 0) << "in front of the camera";
        EXPECT_GT(shown.x, screen.min.x);
        EXPECT_LT(shown.x, cardLeft) << "beside the card, not behind it";
        EXPECT_GT(shown.y, screen.min.y + 0.2f * screen.Size().y);
        EXPECT_LT(shown.y, screen.min.y + 0.8f * screen.Size().y);
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace dustline
