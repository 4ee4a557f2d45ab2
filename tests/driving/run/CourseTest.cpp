/*
 * Drives the first car over a small course built from bundled templates and checks its timing,
 * speed, braking, fence contact and cameras. The fixture's constructor opens the bundles, swaps
 * the base scene's level for its own and lays the pieces end to end. Each test then puts the car
 * on the line through StartWithTheFirstCar, directly or by way of DriveToTheFinish, and drives it
 * with virtual keys while frames run. Results are read back from the game and player models, the
 * rigidbody and the camera components. The bundles have to be open before a template is loaded,
 * and the car registered before the level starts.
 */
#include <gtest/gtest.h>

#include <set>

#include "driving/DrivingTest.h"
#include "driving/camera/SuccessCameraController.h"
#include "driving/camera/VehicleCameraController.h"
#include "engine/assets/Bundle.h"
#include "engine/core/TextFormat.h"
#include "engine/input/VirtualDevice.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "frame/player/LevelResultVo.h"

namespace dustline {
namespace {

/// A short straight course of the road kit's own pieces, driven by the first car.
class CourseTest : public DrivingTest {
protected:
    CourseTest() {
        // Opened before the first Place, because the template ids used later begin with a bundle's
        // name, such as `items:` for the pieces and `wrangler:` for the car.
        for (const char* name : {"shader", "items", "wrangler"})
            bundles.push_back(Bundle::Open(Bundle::ContentPath(name)));
        // The old level goes at once, before its replacement of the same name is built.
        DestroyNow(Scenes::Find("Level"));
        DestroyNow(Scenes::Find("Ground"));
        SceneObject& level = Build(R"({"name": "Level", "children": [{"name": "LevelRoot", "tag": "LevelRoot"}]})");
        Transform& root = level.FindChild("LevelRoot")->GetTransform();
        Ref<Transform> tip = Place("items:Props/StartLine", root, nullptr);
        for (int piece = 0; piece < 4; ++piece) {
            // Keeps the near end of this piece, since the next line moves `tip` to its far end.
            // The coin and the checkpoint are set from the near end, and their own returned
            // transforms are dropped, so they do not shift the chain of road pieces.
            Ref<Transform> start = tip;
            tip = Place("items:Road/StraightWide", root, tip);
            if (piece == 1) Place("items:Props/Coin", root, start, Vec3(0, 1.3f, 10));
            if (piece == 2) Place("items:Props/CheckPoint", root, start, Vec3(0, 0.05f, 10), Vec3(90, 0, 0));
        }
        finish = Place("items:Props/FinishLine", root, tip);
        // Turned to face back down the road, so the driving direction at the finish is
        // `-finish->Forward()`.
        finish->SetRotation(FromEuler(Vec3(0, 180, 0)));
        LevelView& view = level.Add<LevelView>();
        view.StartPoint = Scenes::Find("StartPoint")->GetTransform();
        RunFrames(1);
    }

    /// A copy of the template at `at`'s tip (the origin without one); returns its own tip.
    static Ref<Transform> Place(const std::string& id, Transform& root, Ref<Transform> at, Vec3 offset = Vec3(0),
                                Vec3 angles = Vec3(0)) {
        // Takes only the position of `at`, not its rotation, so the offset does not turn with the
        // piece before it. That suits a straight course; a bend would need the rotation passed on
        // too.
        SceneObject& copy = Instantiate(*Assets::Load<Template>(id), root);
        const Vec3 base = at ? at->Position() : Vec3(0);
        copy.GetTransform().SetPose(base + offset, FromEuler(angles));
        // A template without a "Tip" child gives its own transform, so the caller gets a usable
        // one either way.
        Ref<SceneObject> tip = copy.FindChild("Tip");
        return tip ? tip->GetTransform() : copy.GetTransform();
    }

    /// Puts the first car on the start line and starts the level.
    SceneObject& StartWithTheFirstCar() {
        SceneObject& car =
            Instantiate(*Assets::Load<Template>("wrangler:Wrangler"), Scenes::Find("LevelRoot")->GetTransform());
        // Does by hand what must be in place before StartLevel goes out: the car is registered and
        // both loaded flags are set.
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
        // EXPECT rather than ASSERT, which can stand only in a function returning void. If the car
        // does not arrive, the failure shows how far it came and the caller still gets the car.
        EXPECT_TRUE(RunUntil([] { return Shown() == "SuccessScreen"; }, 40))
            << "at z " << car.GetTransform().Position().z;
        VirtualDevice::SetKey("W", false);
        return car;
    }

    // Held in a field so that the fixture keeps its share of each bundle while a test runs.
    std::vector<std::shared_ptr<Bundle>> bundles;
    Ref<Transform> finish;  // the finish line
};

TEST_F(CourseTest, TheFirstCarDrivesTheCourseFromTheStartLineToTheFinish) {
    SceneObject& car = StartWithTheFirstCar();
    ASSERT_EQ(Game().State(), GameState::Playing);
    // A second on the line without throttle; the clock has to read exactly 0 after it.
    RunSeconds(1);
    EXPECT_EQ(Game().CurrentTime(), 0) << "the clock waits for the start gateway";

    VirtualDevice::SetKey("W", true);
    ASSERT_TRUE(RunUntil([] { return Shown() == "SuccessScreen"; }, 40))
        << "at z " << car.GetTransform().Position().z << ": " << fmt::format("{}", fmt::join(Logger().lines, "; "));
    VirtualDevice::SetKey("W", false);
    const LevelResultVo& result = *Game().LastResult();
    EXPECT_GT(result.ElapsedTime, 2) << "timed from the start gateway to the finish line";
    EXPECT_LT(result.ElapsedTime, 10);
    // The constructor lays a single coin, on the second road piece, and the straight drive has to
    // pick it up.
    EXPECT_EQ(result.CollectedCoin, 1);
    EXPECT_EQ(Player().Results().size(), 1u);
    EXPECT_EQ(Player().LastLevelIndex(), 2);
    EXPECT_TRUE(car.Get<HazardLightSystem>()->IsTurnedOn());
    EXPECT_LT(Controller().Speed(), 0.5f) << "stopped at the finish";
}

/// The camera that circles the car after the finish sees it, in the open, all the way round: nothing solid lies
/// between them, and the car stands in the picture beside the result card rather than behind it.
/// Puts the car on the course's road at `position`, heading `yaw` degrees right of the road, rolling at `speed`.
void Launch(SceneObject& car, Vec3 position, float yaw, float speed) {
    // The reset comes first because the velocity is taken from the car's Forward, which the new
    // yaw decides. A yaw of 90 and a speed of 25 send it off at 25 m/s along x.
    car.Get<VehicleController>()->ResetTo(position, Vec3(0, yaw, 0));
    car.Get<Rigidbody>()->SetVelocity(car.GetTransform().Forward() * speed);
}

TEST_F(CourseTest, TheFirstCarsThrottleSuitsTheRoadAndItsBrakeStopsItFromTopSpeedInAboutThreeSeconds) {
    SceneObject& car = StartWithTheFirstCar();
    VehicleController& controller = *car.Get<VehicleController>();
    const Vec3 start = Scenes::Find("StartPoint")->GetTransform().Position();
    Launch(car, start + Vec3(0, 0.1f, 2), 0, controller.maxSpeed);
    VirtualDevice::SetKey("Space", true);
    RunFrames(1);
    // The frame already run counts as the first 1/30 s, and each turn of the loop adds another.
    // The limit of 3.5 s is thus about 105 frames, and the cap of 8 s ends the loop if the car
    // does not stop.
    float seconds = 1.0f / 30;
    while (controller.Speed() > 0.3f && seconds < 8) RunFrames(1), seconds += 1.0f / 30;
    VirtualDevice::SetKey("Space", false);
    RecordProperty("seconds_to_stop_from_top_speed", std::to_string(seconds));
    EXPECT_LT(seconds, 3.5f) << "from " << controller.maxSpeed << " m/s, braking with " << controller.maxBrakeForce;
    // Bounded from below too, so brakes that stop the car almost on the spot also fail the test.
    EXPECT_GT(seconds, 2) << "from " << controller.maxSpeed << " m/s, braking with " << controller.maxBrakeForce;

    // W alone, from the start to the finish line.
    Launch(car, start + Vec3(0, 0.1f, 0), 0, 0);
    VirtualDevice::SetKey("W", true);
    float fastest = 0;
    // The condition doubles as the sampler: each time it is asked, it updates `fastest` before it
    // tells whether the car is within 4 m of the finish. The first 5 m are left out of the
    // measurement.
    RunUntil([&] {
        if (car.GetTransform().Position().z > start.z + 5) fastest = std::max(fastest, controller.Speed());
        return car.GetTransform().Position().z > finish->Position().z - 4;
    });
    VirtualDevice::SetKey("W", false);
    RecordProperty("fastest_on_the_course_with_w", std::to_string(fastest));
    EXPECT_GT(fastest, 15);
    EXPECT_LT(fastest, 21.5f) << "m/s on a road 9.5 m wide";
}

TEST_F(CourseTest, AGlancingHitOnAFenceSlidesTheCarAlongAndOnlyAHeadOnHitStopsIt) {
    // A fenced stretch along the right-hand side of the road.
    const Vec3 start = Scenes::Find("StartPoint")->GetTransform().Position();
    Transform& root = Scenes::Find("LevelRoot")->GetTransform();
    // With no `at` the offsets count from the origin, so these are absolute positions. Twenty
    // panels 4 m apart run from 20 m to 96 m past the start, turned to lie along the road.
    for (int i = 0; i < 20; ++i)
        Place("items:Props/WoodenFence", root, nullptr, Vec3(start.x + 3.8f, 0, start.z + 20 + 4.0f * float(i)),
              Vec3(0, 90, 0));
    RunFrames(1);
    SceneObject& car = StartWithTheFirstCar();
    struct Hit {
        float yaw;          // degrees towards the fence
        float least, most;  // of the speed kept, 0.7 s after the touch
    };
    // The upper limit of 1.1 leaves room for W adding speed during the slide. At 15 degrees the
    // car must keep at least 0.6 of 25 m/s, which is 15 m/s; head-on it may keep less than 5 m/s.
    for (const Hit& hit : {Hit{8, 0.6f, 1.1f}, Hit{15, 0.6f, 1.1f}, Hit{25, 0.45f, 1.1f}, Hit{90, 0, 0.2f}}) {
        SCOPED_TRACE(testing::Message() << hit.yaw << " degrees");
        // The head-on run starts left of the middle for a longer run-up. The others start in the
        // middle: at 8 degrees the 3.8 m sideways take about 27 m forward, so the car meets the
        // fence line well before its end.
        const Vec3 from = hit.yaw == 90 ? start + Vec3(-2, 0.1f, 60) : start + Vec3(0, 0.1f, 24);
        Launch(car, from, hit.yaw, 25);
        VirtualDevice::SetKey("W", true);
        // The touch: the fence takes the car's speed towards it.
        const float towards = 25 * std::sin(Radians(hit.yaw));
        // Launch gives the car this sideways speed at once, so a drop below half of it marks the
        // contact. At 8 degrees `towards` is about 3.5 m/s and the threshold about 1.7; at 90
        // degrees they are 25 and 12.5.
        ASSERT_TRUE(RunUntil([&] { return car.Get<Rigidbody>()->Velocity().x < towards / 2; }, 2))
            << "it reached the fence";
        RunSeconds(0.7f);
        VirtualDevice::SetKey("W", false);
        const float kept = glm::length(car.Get<Rigidbody>()->Velocity()) / 25;
        RecordProperty(fmt::format("speed_kept_at_{}_degrees", hit.yaw), std::to_string(kept));
        EXPECT_GT(kept, hit.least);
        EXPECT_LT(kept, hit.most);
        EXPECT_LT(car.GetTransform().Position().x, start.x + 3.8f) << "the fence holds it on the road";
        // A dot product of 0.8 is a tilt of about 37 degrees, so the car may lean but not roll
        // over.
        EXPECT_GT(glm::dot(car.GetTransform().Up(), kUp), 0.8f);
    }
}

TEST_F(CourseTest, EveryCameraThatTheCKeyReachesShowsTheRoadAheadFromOutsideTheCar) {
    SceneObject& car = StartWithTheFirstCar();
    VirtualDevice::SetKey("W", true);
    RunSeconds(1.5f);
    VirtualDevice::SetKey("W", false);
    SceneObject& camera = *Scenes::FindWithTag("MainCamera");
    const VehicleCameraController& rig = *camera.Get<VehicleCameraController>();
    const Camera& lens = *camera.Get<Camera>();
    const BoxCollider& shell = *car.Get<BoxCollider>();
    // A set, so a mode met twice counts once; four presses must give four different modes.
    std::set<VehicleCameraController::Mode> reached;
    for (int press = 0; press < 4; ++press) {
        VirtualDevice::SetKey("C", true);
        // The key stays down for one frame so that the press is noticed, then the camera gets a
        // second to settle in its new mode.
        RunFrames(1);
        VirtualDevice::SetKey("C", false);
        RunSeconds(1);
        reached.insert(rig.mode);
        SCOPED_TRACE(testing::Message() << "mode " << int(rig.mode));
        const Transform& body = car.GetTransform();
        const Vec3 eye = camera.GetTransform().Position();
        // The camera's position in the car's own axes, measured from the middle of the collider,
        // so the test holds whichever way the car points.
        const Vec3 inShell = body.InverseTransformPoint(eye) - shell.Center();
        const Vec3 half = shell.Size() / 2.0f;
        // A point is inside a box only when it is within half the size on all three axes, so being
        // beyond it on one is enough.
        EXPECT_TRUE(std::abs(inShell.x) > half.x || std::abs(inShell.y) > half.y || std::abs(inShell.z) > half.z)
            << "the camera is inside the car's body";
        // The road 20 m on, where the car heads.
        const Vec3 ahead = Vec3(body.Position().x, 0, body.Position().z) +
                           Normalized(Vec3(body.Forward().x, 0, body.Forward().z)) * 20.0f;
        const Vec3 shown = lens.WorldToScreenPoint(ahead);
        const Rect screen = lens.PixelRect();
        EXPECT_GT(shown.z, 0) << "in front of the camera";
        EXPECT_TRUE(screen.Contains(Vec2(shown.x, shown.y))) << "in the picture";
        // The ray ends at the point on the road, so nothing behind that point counts. Hits on
        // other objects are let pass; only parts of the car itself fail the test.
        for (const RaycastHit& hit :
             Physics::RaycastAll(Ray{eye, glm::normalize(ahead - eye)}, glm::distance(eye, ahead))) {
            EXPECT_FALSE(hit.collider->GetTransform().IsWithin(body))
                << "the car's own " << hit.collider->Owner().Name() << " hides it";
        }
    }
    EXPECT_EQ(reached.size(), 4u) << "C goes through the four cameras";
}

TEST_F(CourseTest, AfterTheFinishTheCarStopsBeforeTheGate) {
    // W held all the way, as a newcomer does, at the first car's top speed.
    SceneObject& car = DriveToTheFinish();
    const Ref<SceneObject> gate = finish->Owner().FindChild("Gateway");
    ASSERT_TRUE(gate);
    // The distance of the car's position past the gateway along the driving direction, plus 2 for
    // the nose. A car standing 3 m short gives -3 + 2 = -1 and passes; 2 m short gives 0 and
    // fails.
    const float nose =
        glm::dot(car.GetTransform().Position() - gate->GetTransform().Position(), -finish->Forward()) + 2;
    EXPECT_LT(nose, -0.5f) << "m past the gateway, of the car's nose";
    EXPECT_LT(glm::length(car.Get<Rigidbody>()->Velocity()), 0.2f);
}

TEST_F(CourseTest, TheFinishCameraCirclesTheCarFromWhereTheChaseCameraLeftItLookingAtIt) {
    SceneObject& car = DriveToTheFinish();
    SceneObject& camera = *Scenes::FindWithTag("MainCamera");
    Ref<SuccessCameraController> circle = camera.Get<SuccessCameraController>();
    ASSERT_TRUE(circle && circle->Enabled());
    const Camera& lens = *camera.Get<Camera>();
    const Vec3 first = camera.GetTransform().Position() - car.GetTransform().Position();
    // Both directions are flattened to the ground, and 0.7 allows about 45 degrees to either side
    // of straight behind.
    EXPECT_GT(glm::dot(glm::normalize(Vec2(first.x, first.z)),
                       -Vec2(car.GetTransform().Forward().x, car.GetTransform().Forward().z)),
              0.7f)
        << "it starts behind the car, where the chase camera was";
    float turned = 0;
    int hidden = 0, seconds = 0;
    Vec3 last = first;
    // At 15 degrees a second the full circle takes about 24 turns of the loop; the cap of 30 ends
    // it if the camera stands still.
    while (turned < 360 && seconds < 30) {
        RunSeconds(1);
        ++seconds;
        const Vec3 eye = camera.GetTransform().Position(), at = car.GetTransform().Position();
        const Vec3 offset = eye - at;
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
        // hence the clamp.
        const float step = Degrees(std::acos(std::clamp(
            glm::dot(glm::normalize(Vec2(offset.x, offset.z)), glm::normalize(Vec2(last.x, last.z))), -1.0f, 1.0f)));
        EXPECT_NEAR(step, 15, 1) << "degrees a second";
        turned += step;
        last = offset;
        // Compared with the first offset rather than the last one, so a slow drift adds up and
        // shows.
        EXPECT_NEAR(glm::length(offset), glm::length(first), 0.05f) << "at the same distance";
        EXPECT_NEAR(offset.y, first.y, 0.05f) << "and height";
        const Vec3 shown = lens.WorldToScreenPoint(at);
        const Rect screen = lens.PixelRect();
        EXPECT_GT(shown.z, 0) << "in front of the camera";
        EXPECT_NEAR(shown.x, screen.Center().x, 2) << "looking at it";
        EXPECT_NEAR(shown.y, screen.Center().y, 2);
        const Vec3 middle = at + kUp * 0.8f;
        for (const RaycastHit& hit :
             Physics::RaycastAll(Ray{eye, glm::normalize(middle - eye)}, glm::distance(eye, middle))) {
            // The car's own colliders do not count as hiding it. The break makes a second count
            // once, however many things stand in the way.
            if (!hit.collider->GetTransform().IsWithin(car.GetTransform())) {
                ++hidden;
                break;
            }
        }
    }
    EXPECT_GE(turned, 360);
    EXPECT_LE(hidden, 2) << "seconds of the circle in which something stands between the camera and the car";
}

}  // namespace
}  // namespace dustline
