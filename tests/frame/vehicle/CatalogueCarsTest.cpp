/*
 * Holds each car of the shipped catalogue to the same demands, from its price and upgrade tables
 * to how it accelerates, brakes, holds on a slope, turns and follows a road. The fixture loads the
 * catalogue into a vehicle model; a test takes the list of cars, spawns each from its bundle
 * template and lets the model set it up. The simulation then advances frame by frame while the
 * test moves throttle, brake and steering and reads the controller and body. Comparisons between
 * neighbouring cars depend on the catalogue running from the cheapest to the dearest. Measured
 * figures are also recorded as test properties, but the expectations alone decide.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <set>
#include <typeinfo>

#include "driving/effects/CarEffects.h"
#include "engine/assets/Bundle.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/vehicle/VehicleAudio.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleGround.h"
#include "engine/vehicle/WheelCollider.h"
#include "frame/player/VehicleStateVo.h"
#include "frame/vehicle/VehicleModel.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

/// The shipped catalogue's cars, each from its own bundle and set up as the start of a run sets it up.
class CatalogueCarsTest : public EngineTest {
protected:
    CatalogueCarsTest() {
        injector.BindValue(dispatcher);
        injector.BindSingleton<IVehicleModel, VehicleModel>();
        Model().LoadData("CarData");
    }

    IVehicleModel& Model() { return injector.Get<IVehicleModel>(); }

    /// The catalogue in its order.
    std::vector<std::shared_ptr<VehicleVo>> Cars() {
        // The walk starts at the model's current car and moves the selection as it goes. A loop
        // over Cars() has the whole list before its body runs, so Spawn may change the selection
        // meanwhile.
        std::vector<std::shared_ptr<VehicleVo>> cars;
        for (int i = 0; i < Model().Count(); ++i) {
            cars.push_back(Model().CurrentVehicle());
            Model().NextVehicle();
        }
        return cars;
    }

    /// The car's template, from the bundle of its name.
    const Template& TemplateOf(const VehicleVo& car) {
        std::string bundleName = car.Name;
        // The cast matters because tolower is undefined for negative values, which a plain char
        // can have.
        for (char& c : bundleName) c = char(std::tolower(static_cast<unsigned char>(c)));
        std::shared_ptr<Bundle> bundle = Bundle::Named(bundleName);
        // A bundle that is already loaded is reused; otherwise it is opened and kept for the life
        // of the fixture.
        if (!bundle) bundle = bundles_.emplace_back(Bundle::Open(Bundle::ContentPath(bundleName)));
        // Keeping the pointer here keeps the returned reference valid. Growth of the vector moves
        // the pointers, not the templates.
        templates_.push_back(bundle->Load<Template>(car.Name));
        return *templates_.back();
    }

    VehicleController& Spawn(const VehicleVo& car, Vec3 position, Quat rotation = {}) {
        SceneObject& object = Instantiate(TemplateOf(car));
        object.GetTransform().SetPose(position, rotation);
        // The car is selected first, so that the object and the upgrades that follow belong to its
        // catalogue entry. The fresh state carries no upgrades bought in another test.
        Model().SetById(car.Id);
        Model().SetVehicle(object);
        Model().SetUpgrades(VehicleStateVo(car.Id));
        return *object.Get<VehicleController>();
    }

    /// Runs frame by frame, calling `each` after every frame.
    void Drive(float seconds, const std::function<void()>& each = {}) {
        // A second is 30 frames, so Drive(2.5f) runs 75. Rounding keeps a product just under a
        // whole number from losing a frame.
        for (int frame = 0; frame < int(std::lround(seconds * 30)); ++frame) {
            RunFrames(1);
            if (each) each();
        }
    }

    static Rigidbody& BodyOf(VehicleController& car) { return *car.Owner().Get<Rigidbody>(); }

    // Declared before the injector and therefore destroyed after it, so it is still there while
    // the injector's objects go.
    Dispatcher dispatcher;
    Injector injector;

private:
    std::vector<std::shared_ptr<Bundle>> bundles_;
    std::vector<std::shared_ptr<Template>> templates_;
};

/// What a car carries: the kinds of its components and the names of its parts.
std::set<std::string> Makeup(const SceneObject& root) {
    // A set ignores order and repeats, so two components of one kind count once. Only direct
    // children are named, not the parts below them.
    std::set<std::string> parts;
    for (const auto& component : root.Components()) parts.insert(typeid(*component).name());
    for (const Transform* child : root.GetTransform().Children()) parts.insert(child->Owner().Name());
    return parts;
}

TEST_F(CatalogueCarsTest, EveryCarHasItsOwnBundleLookSoundAndFullUpgradeTablesAndTheDearerCostMore) {
    const auto cars = Cars();
    ASSERT_EQ(cars.size(), 5u);
    std::set<std::string> bodies, sounds;
    // Starts below zero so that a first car that costs 0 passes the strict comparison.
    int lastPrice = -1;
    for (const auto& car : cars) {
        SCOPED_TRACE(car->Name);
        EXPECT_GT(car->Price, lastPrice) << "the catalogue runs from the cheapest";
        lastPrice = car->Price;

        // The template drives at the catalogue's level-0 values even before a run sets them.
        const SceneObject& root = TemplateOf(*car).Root();
        const VehicleController& controller = *root.Get<VehicleController>();
        EXPECT_EQ(root.Get<Rigidbody>()->Mass(), float(car->Mass));
        EXPECT_EQ(controller.maxDriveForce, car->Upgrade(UpgradeType::Engine)->Value(0, 0));
        EXPECT_EQ(controller.forceCurveShape, car->Upgrade(UpgradeType::Engine)->Value(1, 0));
        EXPECT_EQ(controller.maxBrakeForce, car->Upgrade(UpgradeType::Brakes)->Value(0, 0));
        EXPECT_EQ(controller.tireFriction, car->Upgrade(UpgradeType::Tires)->Value(0, 0));
        EXPECT_EQ(root.Tag(), "Player");
        EXPECT_EQ(Makeup(root), Makeup(TemplateOf(*cars.front()).Root())) << "all that the first car carries";
        bodies.insert(root.FindChild("Body")->Get<MeshRenderer>()->mesh->AssetId());
        sounds.insert(root.Get<VehicleAudio>()->engine->clip->AssetId());

        // Four types of four levels; each level costs more and gives more.
        ASSERT_EQ(car->UpdrageList.size(), 4u);
        // Four entries in the list and each of the four types found means one entry for each type.
        for (UpgradeType type : {UpgradeType::Engine, UpgradeType::Brakes, UpgradeType::Tires, UpgradeType::FuelTank}) {
            const UpgradeVo* upgrade = car->Upgrade(type);
            ASSERT_NE(upgrade, nullptr);
            SCOPED_TRACE(upgrade->TypeAsString());
            ASSERT_EQ(upgrade->PriceList.size(), 4u);
            EXPECT_EQ(upgrade->PriceList[0], 0) << "level 0 comes with the car";
            // With less_equal the check demands strictly rising prices: 0, 100, 100, 200 would
            // fail at the second 100.
            EXPECT_TRUE(std::is_sorted(upgrade->PriceList.begin(), upgrade->PriceList.end(), std::less_equal<>()));
            for (const PropertyListVo& values : upgrade->PropertyValues) ASSERT_EQ(values.list.size(), 4u);
            // Only the first property has to rise with the level; for the others the four values
            // are enough.
            const std::vector<float>& main = upgrade->PropertyValues.at(0).list;
            EXPECT_TRUE(std::is_sorted(main.begin(), main.end(), std::less_equal<>()));
        }
    }
    // Sets drop repeats, so the sizes match only if no two cars share a mesh, and likewise for the
    // engine clips below.
    EXPECT_EQ(bodies.size(), cars.size()) << "a body of its own";
    EXPECT_EQ(sounds.size(), cars.size()) << "an engine of its own";
}

/// What each car does from a standing start on the flat, in catalogue order.
struct Sprint {
    std::string name;
    float secondsTo50 = 0;
    float topKmh = 0;
};

TEST_F(CatalogueCarsTest, EachCarDrivesStraightAndStopsAndEachDearerOneIsQuickerAndFaster) {
    Road("Strip", {0, 0, -800}, {}, 1600, 160);
    std::vector<Sprint> sprints;
    for (const auto& vo : Cars()) {
        SCOPED_TRACE(vo->Name);
        VehicleController& car = Spawn(*vo, {0, 1.5f, -790});
        // The car is dropped from a height of 1.5 and settles for two seconds before the clock
        // starts.
        Drive(2);
        ASSERT_EQ(car.GroundedWheelCount(), 4) << "it stands on its wheels";
        EXPECT_LT(std::abs(car.Speed()), 0.05f);
        Sprint& sprint = sprints.emplace_back(Sprint{vo->Name});
        car.throttle = 1;
        float seconds = 0;
        // The limit of 15 seconds ends the loop for a car that never reaches 50 km/h; it then
        // fails the check for less than 5 seconds. Time counts in steps of one frame, a thirtieth
        // of a second.
        while (car.SpeedKmh() < 50 && seconds < 15) {
            RunFrames(1);
            seconds += 1.0f / 30;
        }
        sprint.secondsTo50 = seconds;
        // The throttle is still open, and the highest speed seen in these 20 seconds counts, not
        // the last one.
        Drive(20, [&] { sprint.topKmh = std::max(sprint.topKmh, car.SpeedKmh()); });
        RecordProperty(vo->Name + "_seconds_to_50_kmh", std::to_string(sprint.secondsTo50));
        RecordProperty(vo->Name + "_top_kmh", std::to_string(sprint.topKmh));
        EXPECT_LT(sprint.secondsTo50, 5);
        EXPECT_GT(sprint.topKmh, 70);
        EXPECT_NEAR(BodyOf(car).Position().x, 0, 1) << "it runs straight";
        EXPECT_GT(Uprightness(car), 0.98f);

        car.throttle = 0;
        car.brake = 1;
        EXPECT_TRUE(RunUntil([&] { return std::abs(car.Speed()) < 0.1f; }, 8)) << "the brakes stop it";
        // Removed at once, as the next car is spawned on the same spot.
        DestroyNow(car.Owner());
    }
    for (std::size_t i = 1; i < sprints.size(); ++i) {
        EXPECT_LT(sprints[i].secondsTo50, sprints[i - 1].secondsTo50) << sprints[i].name << " off the line";
        // A car must beat the one before it by more than 3 km/h, so a near tie does not pass.
        EXPECT_GT(sprints[i].topKmh, sprints[i - 1].topKmh + 3) << sprints[i].name << " at the top";
    }
}

TEST_F(CatalogueCarsTest, EachCarHoldsBrakedOnA25DegreeRampAndClimbsItWhenReleased) {
    const Quat tilt = Ramp25(6);
    for (const auto& vo : Cars()) {
        SCOPED_TRACE(vo->Name);
        // Position and rotation are both tilted with the ramp, so the car comes down square to the
        // slope on all four wheels.
        VehicleController& car = Spawn(*vo, tilt * Vec3(0, 1.4f, 8), tilt);
        car.brake = 1;
        Drive(2.5f);
        ASSERT_EQ(car.GroundedWheelCount(), 4);

        // Taken after the springs have settled, so that their movement does not count as creep.
        // The limit below is 10 mm in 4 seconds.
        const Vec3 held = BodyOf(car).Position();
        Drive(4);
        const float creep = glm::length(BodyOf(car).Position() - held);
        RecordProperty(vo->Name + "_creep_in_4_s_mm", std::to_string(creep * 1000));
        EXPECT_LT(creep, 0.01f);
        EXPECT_TRUE(car.Holding());

        car.brake = 0;
        car.throttle = 1;
        Drive(4);
        // Measures progress along the slope only, so sliding sideways adds nothing. The 12 m asked
        // for below are a rise of about 5 m at 25 degrees.
        const float climbed = glm::dot(BodyOf(car).Position() - held, tilt * kForward);
        RecordProperty(vo->Name + "_climbed_in_4_s_m", std::to_string(climbed));
        EXPECT_GT(climbed, 12);
        EXPECT_GT(car.Speed(), 4);
        EXPECT_EQ(car.GroundedWheelCount(), 4);
        DestroyNow(car.Owner());
    }
}

TEST_F(CatalogueCarsTest, NoCarRollsOverInAnOrdinaryTurnAndItsFrontTyresSteer) {
    Slab("Ground", {0, -0.5f, 0}, {600, 1, 600});
    for (const auto& vo : Cars()) {
        SCOPED_TRACE(vo->Name);
        VehicleController& car = Spawn(*vo, {0, 1.5f, -200});
        Drive(1.5f);
        car.throttle = 1;
        // The turn means something only at speed, so a car that does not get there ends the test
        // here.
        ASSERT_TRUE(RunUntil([&] { return car.SpeedKmh() > 45; }, 15));
        car.throttle = 0.4f;
        car.steering = -0.7f;
        float lowestUp = 1, turned = 0;
        int lifted = 0;
        Drive(5, [&] {
            lowestUp = std::min(lowestUp, Uprightness(car));
            lifted += car.GroundedWheelCount() < 4 ? 1 : 0;
            // The body turns at a rate per second, and dividing by 30 gives one frame's share. A
            // left turn is negative, so subtracting makes the total grow: over 80 degrees in 5
            // seconds is more than 16 a second on average.
            turned -= BodyOf(car).AngularVelocity().y / 30;
        });
        RecordProperty(vo->Name + "_lowest_uprightness_in_turn", std::to_string(lowestUp));
        EXPECT_GT(turned, 80) << "degrees to the left";
        EXPECT_GT(lowestUp, 0.93f);
        EXPECT_EQ(lifted, 0) << "frames with a wheel off the ground";

        const WheelCollider& front = *car.Wheels()[0];
        // The steering input is -0.7 and left is negative; asking for 0.6 of the limit leaves some
        // room for the wheel to lag behind.
        EXPECT_LT(front.SteerAngle(), -0.6f * car.SteerLimit()) << "as far as it steers at this speed";
        // Its axle, untouched by the tyre's spin, turns to the left with it.
        EXPECT_GT(glm::dot(front.tyre->Right(), car.GetTransform().Forward()),
                  std::sin(Radians(0.6f * car.SteerLimit())))
            << "the visible tyre points into the turn";
        DestroyNow(car.Owner());
    }
}

TEST_F(CatalogueCarsTest, EachCarStandsWithItsTyresInItsArches) {
    // Each body is modelled with its arches round the height at which its wheels ride on their springs.
    const std::string recipes = std::string(DUSTLINE_ASSETS_FOLDER) + "/Recipes/";
    const Json cars = Json::Parse(Files::Read(recipes + "Cars.json"));
    const Json truck = Json::Parse(Files::Read(recipes + "Truck.json"));
    Slab("Ground", {0, -0.5f, 0}, {200, 1, 40});
    // Each car is placed 16 further along, at -24, -8, 8, 24 and 40, so all five can stay on the
    // slab together.
    float x = -40;
    for (const auto& vo : Cars()) {
        SCOPED_TRACE(vo->Name);
        // The Wrangler has a recipe file to itself; the other cars are entries in Cars.json under
        // their names.
        const Json& tuning = vo->Name == "Wrangler" ? truck : cars[vo->Name];
        ASSERT_TRUE(tuning.Has("axleY"));
        VehicleController& car = Spawn(*vo, {x += 16, 1.5f, 0});
        Drive(3);
        // Turns world positions into the car's own space, so its place on the slab does not enter
        // the measured axle height.
        const Mat4 toBody = glm::inverse(car.GetTransform().LocalToWorld());
        for (const Ref<WheelCollider>& wheel : car.Wheels()) {
            const float y = TransformPoint(toBody, wheel->tyre->Position()).y;
            RecordProperty(vo->Name + "_" + wheel->Name() + "_axle_y", std::to_string(y));
            EXPECT_NEAR(y, tuning["axleY"].AsFloat(), 0.06f) << wheel->Name();
        }
    }
}

TEST_F(CatalogueCarsTest, EachCarsLampsLightAndItsHazardLightsBlinkToTheirRelay) {
    Slab("Ground", {0, -0.5f, 0}, {200, 1, 40});
    float x = -40;
    for (const auto& vo : Cars()) {
        SCOPED_TRACE(vo->Name);
        VehicleController& car = Spawn(*vo, {x += 16, 1.5f, 0});
        SceneObject& root = car.Owner();
        const Ref<CarLights> lights = root.Get<CarLights>();
        ASSERT_TRUE(lights && lights->RedLightModel && lights->WhiteLightModel);
        for (const Ref<SceneObject>& lamp : {lights->RedLightModel, lights->WhiteLightModel}) {
            EXPECT_FALSE(lamp->ActiveSelf()) << lamp->Name() << " is off until it is wanted";
            EXPECT_TRUE(lamp->Get<MeshRenderer>()->mesh) << lamp->Name();
        }
        // Lit on purpose, so that the check at the end can show that the hazard lights put it out.
        lights->Switch("Red", true);
        EXPECT_TRUE(lights->RedLightModel->ActiveSelf());

        HazardLightSystem& hazard = *root.Get<HazardLightSystem>();
        ASSERT_TRUE(hazard.leftHazardLight && hazard.rightHazardLight && hazard.carHazardAudioSource);
        EXPECT_NE(hazard.leftHazardLight->Get<MeshRenderer>()->mesh,
                  hazard.rightHazardLight->Get<MeshRenderer>()->mesh);
        RunFrames(1);
        hazard.OpenHazardLight();
        int lit = 0, dark = 0, ticking = 0;
        // These are 30 frames, each counted as lit or dark, and both must pass 5. Left and right
        // have to agree in every frame.
        Drive(1, [&] {
            (hazard.leftHazardLight->ActiveSelf() ? lit : dark) += 1;
            EXPECT_EQ(hazard.leftHazardLight->ActiveSelf(), hazard.rightHazardLight->ActiveSelf());
            // Adds 1 for a frame with sound; asking for 28 of 30 allows two silent frames where
            // the clip ends and starts again.
            ticking += hazard.carHazardAudioSource->IsPlaying();
        });
        EXPECT_GT(lit, 5);
        EXPECT_GT(dark, 5);
        EXPECT_GE(ticking, 28) << "the relay ticks while they blink, again as soon as it ends";
        EXPECT_FALSE(lights->RedLightModel->ActiveSelf()) << "the hazard lights alone show";
        DestroyNow(root);
    }
}

TEST_F(CatalogueCarsTest, EachCarDrivesTheProvingGroundOverItsJumpAndUpItsClimb) {
    // The real road kit, with its ruts, jump, seams, mirrored left turn and 25 degree climb.
    LoadProvingGround([&] { RunFrames(1); });
    // The scene's own truck gives the starting place and heading and is then switched off, so that
    // it does not stand in the way of the cars.
    Ref<SceneObject> truck = Scenes::Find("Truck");
    ASSERT_TRUE(truck);
    const Vec3 start = truck->GetTransform().Position();
    const Quat heading = truck->GetTransform().Rotation();
    truck->SetActive(false);
    const std::vector<Vec2> road = ProvingRoad();
    ASSERT_GT(road.size(), 100u);
    for (const auto& vo : Cars()) {
        SCOPED_TRACE(vo->Name);
        VehicleController& car = Spawn(*vo, start + Vec3(0, 0.4f, 0), heading);
        Drive(1);
        const RoadDrive drive = FollowRoad(car, road, 30, 40, [&] { RunFrames(1); });
        RecordProperty(vo->Name + "_proving_ground_seconds", std::to_string(drive.seconds));
        RecordProperty(vo->Name + "_proving_ground_worst_offset_m", std::to_string(drive.worstOffset));
        // Coming within three points of the road's end counts as arrival: with 200 points, 197 is
        // enough.
        EXPECT_GE(drive.along + 3, road.size()) << "it reached the top";
        EXPECT_LT(drive.worstOffset, 2.5f) << "it kept to the 7 m road";
        EXPECT_GT(drive.lowestUp, 0.7f) << "it tips back as it leaves the kicker, but never past 45 degrees";
        // A second proof of the climb, from the height of the body and not from its progress along
        // the road.
        EXPECT_GT(BodyOf(car).Position().y, 6) << "up the climb";
        DestroyNow(car.Owner());
    }
}

}  // namespace
}  // namespace dustline
