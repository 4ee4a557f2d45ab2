/*
 * Drives a simulated car over ground built for each scenario and checks how it settles, brakes,
 * climbs, jumps, turns, sounds and raises dust. MakeCar builds the object tree and passes it to
 * Equip, which adds collider, body, wheels and finally the controller. A test sets throttle, brake
 * and steering on that controller, advances frames with Drive or RunUntil, then reads the result
 * from the controller and its Rigidbody. Inputs stay as set until changed, so their order around
 * the Drive calls is part of the scenario. A frame counts as 1/30 s. Tests that repeat a drive
 * clear the scene between rounds.
 */
#include "engine/vehicle/VehicleController.h"

#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/geometry/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "engine/vehicle/TireEffects.h"
#include "engine/vehicle/VehicleAudio.h"
#include "engine/vehicle/VehicleGround.h"
#include "engine/vehicle/WheelCollider.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

/// Makes a car of an object with wheel mounts named WheelFL, WheelFR, WheelRL and WheelRR, each with a tyre object:
/// 1200 kg, its body 0.4 m above the centre of mass, four driven wheels, the front two steering.
VehicleController& Equip(SceneObject& car) {
    BoxCollider& shell = car.Add<BoxCollider>();
    shell.SetSize({1.8f, 0.8f, 4});
    // The box is 0.8 m high and centred 0.4 m up, so its underside is level with the car's origin.
    shell.SetCenter({0, 0.4f, 0});
    Rigidbody& body = car.Add<Rigidbody>();
    body.SetMass(1200);
    // The zero vector puts the centre of mass at the car's origin, at the bottom of the box
    // instead of its middle. The stability limits in the tests below depend on this low position.
    body.SetCenterOfMass({});
    for (const char* name : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
        SceneObject& mount = *car.FindChild(name);
        WheelCollider& wheel = mount.Add<WheelCollider>();
        // "Wheel" takes up indices 0 to 4, so index 5 holds F for front or R for rear: "WheelFL"
        // steers, "WheelRL" gets the handbrake.
        wheel.steers = name[5] == 'F';
        wheel.handbrake = name[5] == 'R';
        // The tyre is looked up as a child of its mount, such as WheelFLTyre under WheelFL. Both
        // lookups are dereferenced at once, so the mounts and tyres must exist before Equip is
        // called.
        wheel.tyre = mount.FindChild(std::string(name) + "Tyre")->GetTransform();
    }
    return car.Add<VehicleController>();
}

// Creates the bare car object, its four mounts and their tyres under the names Equip looks up,
// then lets Equip add the components.
VehicleController& MakeCar(Vec3 position, Quat rotation = {}) {
    SceneObject& car = SceneObject::Create("Car");
    car.GetTransform().SetPose(position, rotation);
    // The mounts are 1.7 m apart across the car and 2.7 m along it, symmetric about the origin
    // where the centre of mass lies. That symmetry is why each wheel should carry a quarter of the
    // weight.
    for (const auto& [name, x, z] : {std::tuple{"WheelFL", -0.85f, 1.35f}, std::tuple{"WheelFR", 0.85f, 1.35f},
                                     std::tuple{"WheelRL", -0.85f, -1.35f}, std::tuple{"WheelRR", 0.85f, -1.35f}}) {
        SceneObject& mount = SceneObject::Create(name, car.GetTransform());
        mount.GetTransform().SetLocalPosition({x, 0.1f, z});
        SceneObject::Create(std::string(name) + "Tyre", mount.GetTransform());
    }
    return Equip(car);
}

class VehicleTest : public EngineTest {
protected:
    Rigidbody& BodyOf(VehicleController& car) { return *car.Owner().Get<Rigidbody>(); }

    /// Runs physics steps one frame at a time, calling `each` after every frame, for `seconds`.
    void Drive(float seconds, const std::function<void()>& each = {}) {
        // Rounding, not truncating, keeps short times close to what was asked: 0.33 s gives 9.9,
        // so 10 frames and not 9.
        for (int frame = 0; frame < int(std::lround(seconds * 30)); ++frame) {
            RunFrames(1);
            if (each) each();
        }
    }
};

TEST_F(VehicleTest, ItSettlesOnItsWheelsAndPullsAwayBriskly) {
    // The slab is 1 m thick and centred at -0.5, so its top is y = 0 and a body's y is its height
    // above the ground.
    Slab("Ground", {0, -0.5f, 0}, {400, 1, 400});
    VehicleController& car = MakeCar({0, 1.2f, -150});
    Drive(2);
    EXPECT_EQ(car.GroundedWheelCount(), 4);
    EXPECT_LT(std::abs(car.Speed()), 0.05f);
    const float height = BodyOf(car).Position().y;
    EXPECT_GT(height, 0.6f) << "the springs carry it";
    EXPECT_LT(height, 0.9f);
    WheelHit hit;
    ASSERT_TRUE(car.Wheels()[1]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider->Name(), "Ground") << "what the wheel stands on";
    ExpectNear(hit.normal, kUp);
    EXPECT_NEAR(hit.point.y, 0, 0.01f);
    // A quarter of the weight is 1200 * 9.81 / 4 = 2943 N; the 100 N margin allows for springs
    // that have not quite come to rest.
    EXPECT_NEAR(hit.force, 1200 * 9.81f / 4, 100) << "each wheel carries a quarter";

    car.throttle = 1;
    float seconds = 0;
    // The 15 s cap ends the loop for a car that never reaches 50 km/h; the count then fails the 5
    // s limit instead of hanging the test.
    while (car.SpeedKmh() < 50 && seconds < 15) {
        RunFrames(1);
        seconds += 1.0f / 30;
    }
    RecordProperty("seconds_to_50_kmh", std::to_string(seconds));
    EXPECT_LT(seconds, 5) << "0 to 50 km/h";
    EXPECT_GT(seconds, 1.5f) << "not a rocket";
    EXPECT_GT(Uprightness(car), 0.98f);
    EXPECT_NEAR(BodyOf(car).Position().x, 0, 0.5f) << "it runs straight";

    // The tyres roll forwards and ride the springs.
    const Transform& tyre = car.Wheels()[2]->tyre->GetTransform();
    // The tyre's position is relative to its mount, so a negative y means that the wheel hangs
    // below the mount on its spring.
    EXPECT_LT(tyre.LocalPosition().y, 0);
    EXPECT_GT(car.Wheels()[2]->Rpm(), 100);

    car.throttle = 0;
    car.brake = 1;
    EXPECT_TRUE(RunUntil([&] { return std::abs(car.Speed()) < 0.1f; }, 6)) << "the brakes stop it";
}

TEST_F(VehicleTest, ItClimbsAndHoldsStillOnAMeshRampOf25Degrees) {
    const Quat tilt = Ramp25(4);
    // The offset is turned by the ramp's tilt as well, so the car starts 0.8 m out along the
    // ramp's own up direction with all four wheels parallel to the surface.
    VehicleController& car = MakeCar(tilt * Vec3(0, 0.8f, 6), tilt);
    // The brake goes on before the first frame, because an unbraked car would roll down the slope
    // while it settles.
    car.brake = 1;
    Drive(2);
    ASSERT_EQ(car.GroundedWheelCount(), 4);

    // Braked, it stays where it is.
    const Vec3 held = BodyOf(car).Position();
    Drive(5);
    const float creep = glm::length(BodyOf(car).Position() - held);
    RecordProperty("creep_in_5_s_mm", std::to_string(creep * 1000));
    EXPECT_LT(creep, 0.01f);
    EXPECT_TRUE(car.Holding());

    // Released, it climbs.
    car.brake = 0;
    car.throttle = 1;
    Drive(4);
    // Projecting the movement onto the ramp's forward direction measures distance along the slope,
    // not height: 10 m along 25 degrees is about 4.2 m of rise.
    const float climbed = glm::dot(BodyOf(car).Position() - held, tilt * kForward);
    RecordProperty("climbed_in_4_s_m", std::to_string(climbed));
    EXPECT_GT(climbed, 10);
    EXPECT_GT(car.Speed(), 3);
    EXPECT_EQ(car.GroundedWheelCount(), 4);
}

TEST_F(VehicleTest, ItLandsAJumpOnItsWheels) {
    Slab("Ground", {0, -0.5f, 0}, {40, 1, 400});
    // A kicker 8 m long rising 10 degrees, and open ground behind it.
    Slab("Kicker", {0, 0.2f, 0}, {12, 1, 8.1f}, AngleAxis(-10, kRight));
    VehicleController& car = MakeCar({0, 1, -60});
    Drive(2);
    // The settled height on flat ground is the baseline for judging the bounce after landing.
    const float rideHeight = BodyOf(car).Position().y;
    car.throttle = 1;
    ASSERT_TRUE(RunUntil([&] { return car.SpeedKmh() > 55; }, 10));
    // A light throttle replaces full power once the speed is reached, so the car rolls on to the
    // kicker without accelerating hard.
    car.throttle = 0.2f;
    ASSERT_TRUE(RunUntil([&] { return car.GroundedWheelCount() == 0; }, 6)) << "it takes off";
    // Waiting for all four wheels marks the end of the flight. The measurements below start here,
    // so the touchdown of the first wheels does not count as a bounce.
    ASSERT_TRUE(RunUntil([&] { return car.GroundedWheelCount() == 4; }, 6));
    const float landedAt = BodyOf(car).Position().z;

    float highest = 0, lowestUp = 1;
    int airborne = 0;
    // These extremes are sampled after every one of the 90 frames; checking just the end state
    // would miss a brief hop or lean.
    Drive(3, [&] {
        highest = std::max(highest, BodyOf(car).Position().y);
        lowestUp = std::min(lowestUp, Uprightness(car));
        airborne += car.GroundedWheelCount() < 4 ? 1 : 0;
    });
    // The kicker's upper edge lies near z = 3.9, so taking 4 from the landing position gives
    // roughly the length of the jump.
    RecordProperty("jump_length_m", std::to_string(landedAt - 4));
    RecordProperty("overshoot_after_landing_m", std::to_string(highest - rideHeight));
    EXPECT_GT(landedAt, 10) << "it flew";
    EXPECT_LT(highest, rideHeight + 0.1f) << "it does not bounce away";
    EXPECT_EQ(airborne, 0) << "frames with a wheel in the air after landing";
    EXPECT_GT(lowestUp, 0.95f) << "nor tip over";
}

TEST_F(VehicleTest, ItTurnsAtSpeedWithoutRollingOver) {
    Slab("Ground", {0, -0.5f, 0}, {600, 1, 600});
    VehicleController& car = MakeCar({0, 1, -200});
    car.throttle = 1;
    RunUntil([&] { return car.SpeedKmh() > 60; }, 15);
    car.throttle = 0.5f;
    car.steering = 1;
    float lowestUp = 1, turned = 0;
    int lifted = 0;
    Drive(6, [&] {
        lowestUp = std::min(lowestUp, Uprightness(car));
        // Fewer than three grounded wheels counts as lifted, so one light inner wheel is allowed
        // in a hard turn.
        lifted += car.GroundedWheelCount() < 3 ? 1 : 0;
        // The yaw rate is in degrees a second, so a thirtieth of it is the turn in one frame: 30
        // degrees a second adds 1. Summing the rate keeps the total free of the wrap that a
        // heading has after a full circle.
        turned += BodyOf(car).AngularVelocity().y / 30;
    });
    RecordProperty("lowest_uprightness_in_turn", std::to_string(lowestUp));
    RecordProperty("degrees_turned_in_6_s", std::to_string(turned));
    EXPECT_GT(turned, 100) << "it turns right, though at speed its wheels steer less";
    EXPECT_GT(lowestUp, 0.9f);
    EXPECT_EQ(lifted, 0) << "frames with two wheels off the ground";
    EXPECT_GT(car.SpeedKmh(), 20) << "it is still turning at speed";
}

/// Puts the car on the ground at `position`, heading `yaw` degrees right of +z, rolling at `speed`.
void Launch(VehicleController& car, Vec3 position, float yaw, float speed) {
    // The reset must come first: it leaves the car at rest, and Forward has to be read from the
    // new heading for the velocity to point along it.
    car.ResetTo(position, Vec3(0, yaw, 0));
    car.Owner().Get<Rigidbody>()->SetVelocity(car.GetTransform().Forward() * speed);
}

TEST_F(VehicleTest, LetGoItSlowsOnItsOwn) {
    // The ground reaches from z = -600 to 600, so a car starting at -550 has 1150 m for the run-up
    // and the coasting.
    Slab("Ground", {0, -0.5f, 0}, {40, 1, 1200});
    VehicleController& car = MakeCar({0, 1, -550});
    Drive(1);
    car.throttle = 1;
    ASSERT_TRUE(RunUntil([&] { return car.Speed() > 20; }, 20));
    car.throttle = 0;
    Drive(4);
    RecordProperty("coasted_from_20_m_s_after_4_s", std::to_string(car.Speed()));
    EXPECT_LT(car.Speed(), 14) << "rolling resistance and the engine slow it";
    EXPECT_GT(car.Speed(), 5) << "but it still rolls";
}

TEST_F(VehicleTest, AtSpeedASteerTurnsItByAsMuchAsItIsHeldAndStopsWhenLetGo) {
    struct Press {
        float speed, seconds, least, most;  // degrees turned, once settled
    };
    float last = 0;
    // Each row gives speed, hold time and the allowed range of turn: held 0.1 s at 25 m/s, which
    // is 3 frames, the car must turn between 0.3 and 4 degrees. The slow row allows more turn for
    // a similar hold, since the car steers more at low speed.
    for (const Press& press : {Press{25, 0.1f, 0.3f, 4}, Press{25, 0.2f, 1, 8}, Press{25, 0.33f, 3, 15},
                               Press{25, 0.5f, 6, 25}, Press{10, 0.3f, 8, 40}}) {
        SCOPED_TRACE(testing::Message() << press.speed << " m/s, held " << press.seconds << " s");
        Slab("Ground", {0, -0.5f, 0}, {400, 1, 400});
        VehicleController& car = MakeCar({0, 1, -150});
        Drive(1);
        // The car has settled on its springs by now, so it can be given its speed directly,
        // without a run-up that would use up ground.
        Launch(car, {0, 0.75f, -150}, 0, press.speed);
        car.throttle = 0.4f;
        Drive(0.5f);
        // The heading is read after half a second of straight driving, so any disturbance from the
        // launch is not counted as steering.
        const float heading = car.GetTransform().EulerAngles().y;
        car.steering = 1;
        Drive(press.seconds);
        car.steering = 0;
        // Counts the frames until the steering is back at exactly zero. The loop gives up at 30,
        // so steering that never returns fails the limit of 6 frames, which is 0.2 s.
        int frames = 0;
        while (car.SteerShare() != 0 && frames < 30) RunFrames(1), ++frames;
        EXPECT_LE(frames, 6) << "the steering is straight again within 0.2 s";
        Drive(1.5f);
        const float turned = DeltaAngle(heading, car.GetTransform().EulerAngles().y);
        const float spin = BodyOf(car).AngularVelocity().y;
        RecordProperty(fmt::format("turned_at_{}_m_s_held_{}_s", press.speed, press.seconds), std::to_string(turned));
        EXPECT_GT(turned, press.least);
        EXPECT_LT(turned, press.most);
        EXPECT_LT(std::abs(spin), 3) << "degrees a second: it stopped turning";
        // The rows at 25 m/s are listed by rising hold time, so each must turn further than the
        // one before. The 10 m/s row has a shorter hold at another speed and cannot be compared.
        if (press.speed == 25) {
            EXPECT_GT(turned, last) << "longer turns further";
        }
        last = turned;
        // The next row creates its own ground and car, so this round's scene has to go first.
        Relaunch();
    }
}

TEST_F(VehicleTest, AFullLockBendAt12MetresASecondOverARoadEdgeKeepsItOnItsWheels) {
    // The right-hand wheels run over the worn edge of the road, a slope down to ground a step lower, or up the
    // same slope onto a raised lip.
    struct Edge {
        const char* name;
        float step;  // m, down from the road to the ground beside it
    };
    for (const Edge& edge : {Edge{"drop", 0.35f}, Edge{"lip", -0.35f}}) {
        SCOPED_TRACE(edge.name);
        constexpr float kSlope = 40;  // degrees
        // The horizontal width of the slope: 0.35 m of height at 40 degrees takes 0.35 / tan 40 =
        // 0.42 m.
        const float run = std::abs(edge.step) / std::tan(Radians(kSlope));
        // Centred at -148 and 300 m wide, the road ends at x = 2. The ground beside it starts at 2
        // + run, with its top at -step: 0.35 m lower for the drop, 0.35 m higher for the lip.
        Slab("Road", {-148, -0.5f, 0}, {300, 1, 600});
        Slab("Beside", {152 + run, -0.5f - edge.step, 0}, {300, 1, 600});
        // The length along the slope itself, 0.35 / sin 40 = 0.54 m, is the width of the tilted
        // slab. The sign of its tilt makes it fall towards +x for the drop and rise for the lip.
        const float across = std::abs(edge.step) / std::sin(Radians(kSlope));
        Slab("Edge", {2 + run / 2, -edge.step / 2 - 0.5f * std::cos(Radians(kSlope)), 0}, {across, 1, 600},
             AngleAxis(edge.step > 0 ? -kSlope : kSlope, kForward));
        VehicleController& car = MakeCar({0, 1, -150});
        Drive(1);
        // With mounts 0.85 m either side, the right-hand wheels start at x = 1.45, about half a
        // metre from the road's edge, so full right lock takes them over it early in the bend.
        Launch(car, {0.6f, 0.75f, -150}, 0, 12);
        car.steering = 1;
        float lowestUp = 1;
        int lifted = 0;
        Drive(5, [&] {
            // Power is applied below 12 m/s and cut above it, which holds the speed near that
            // value through the bend.
            car.throttle = car.Speed() < 12 ? 0.6f : 0;
            lowestUp = std::min(lowestUp, Uprightness(car));
            lifted += car.GroundedWheelCount() < 2 ? 1 : 0;
        });
        RecordProperty(std::string("lowest_uprightness_over_") + edge.name, std::to_string(lowestUp));
        // The slope ends at about x = 2.42, so a body beyond 2.5 has its middle past the whole
        // edge.
        EXPECT_GT(BodyOf(car).Position().x, 2.5f) << "it crossed the edge";
        EXPECT_GT(lowestUp, 0.8f);
        // Up to 5 such frames, a sixth of a second, are tolerated as the wheels pass over the
        // edge.
        EXPECT_LT(lifted, 6) << "frames on fewer than two wheels";
        EXPECT_EQ(car.GroundedWheelCount(), 4);
        Relaunch();
    }
}

TEST_F(VehicleTest, ItCrossesASeamBetweenTwoRoadMeshesAtTopSpeed) {
    // Pieces of road that meet edge to edge, with a hairline gap, or a step up of a few millimetres.
    struct Seam {
        const char* name;
        Vec3 secondStart;
    };
    for (const Seam& seam : {Seam{"flush", {}}, Seam{"gap", {0, 0, 0.01f}}, Seam{"step", {0, 0.003f, 0}}}) {
        SCOPED_TRACE(seam.name);
        SceneObject& first = Road("RoadA", {0, 0, -300}, {}, 300, 30);
        SceneObject& second = Road("RoadB", seam.secondStart, {}, 200, 20);
        VehicleController& car = MakeCar({0, 1, -290});
        car.throttle = 1;
        // The first road starts at z = -300 and is 300 m long, so the seam is at z = 0. Stopping
        // at -10 takes the speed just before it.
        ASSERT_TRUE(RunUntil([&] { return BodyOf(car).Position().z > -10; }, 40));
        const float speed = car.SpeedKmh();
        float bump = 0;
        // At 90 km/h, or 25 m/s, one second covers 25 m, enough to pass the seam from 10 m away.
        // The peak vertical speed in that time shows how hard the seam kicks the car.
        Drive(1, [&] { bump = std::max(bump, std::abs(BodyOf(car).Velocity().y)); });
        RecordProperty(std::string("seam_") + seam.name + "_vertical_m_s", std::to_string(bump));
        EXPECT_GT(speed, 90) << "near top speed";
        EXPECT_GT(BodyOf(car).Position().z, 10) << "it crossed";
        EXPECT_LT(bump, 0.1f);
        // The roads and the car are destroyed at once, so the next seam is not tested on top of
        // the previous pieces.
        for (SceneObject* object : {&first, &second, &car.Owner()}) DestroyNow(*object);
    }
}

TEST_F(VehicleTest, TheSameInputsGiveTheSameDrive) {
    auto run = [&] {
        Slab("Ground", {0, -0.5f, 0}, {200, 1, 200});
        VehicleController& car = MakeCar({0, 1, 0});
        car.throttle = 1;
        Drive(2);
        car.steering = -0.6f;
        Drive(2);
        car.brake = 1;
        car.throttle = 0;
        Drive(1);
        // The position is copied out before Relaunch, which ends the scene that the car belongs
        // to.
        const Vec3 position = BodyOf(car).Position();
        Relaunch();
        return position;
    };
    const Vec3 first = run();
    const Vec3 second = run();
    // The comparison is exact on purpose: a tolerance would hide small differences that grow over
    // a longer drive.
    EXPECT_EQ(first, second);
    EXPECT_LT(first.x, -1) << "it turned left";
}

TEST_F(VehicleTest, ResetToPlacesTheCarAtRest) {
    Slab("Ground", {0, -0.5f, 0}, {200, 1, 200});
    VehicleController& car = MakeCar({0, 1, 0});
    car.throttle = 1;
    Drive(2);
    car.throttle = 0;
    car.ResetTo(Vec3(10, 1, 20), Vec3(0, 90, 0));
    Drive(1);
    EXPECT_NEAR(BodyOf(car).Position().x, 10, 0.05f);
    EXPECT_NEAR(BodyOf(car).Position().z, 20, 0.05f);
    EXPECT_LT(glm::length(BodyOf(car).Velocity()), 0.5f);
    // A yaw of 90 degrees turns the car's forward direction from +z to +x.
    ExpectNear(car.GetTransform().Forward(), kRight, 0.01f);
}

TEST_F(VehicleTest, AStoppedCarCanBeMovedAndStartsAgainAtRest) {
    // The way a run ends and restarts: the car is switched off and made kinematic, placed, then switched on.
    Slab("Ground", {0, -0.5f, 0}, {200, 1, 200});
    VehicleController& car = MakeCar({0, 1, 0});
    car.throttle = 1;
    Drive(2);
    // Made kinematic and dynamic again at once, it has lost its speed.
    BodyOf(car).SetKinematic(true);
    BodyOf(car).SetKinematic(false);
    car.throttle = 0;
    car.brake = 1;
    // One frame is far too short for the brakes to remove two seconds' worth of speed, so the low
    // speed below must come from the kinematic switch.
    RunFrames(1);
    EXPECT_LT(std::abs(car.Speed()), 0.5f);

    car.SetEnabled(false);
    BodyOf(car).SetKinematic(true);
    const Vec3 stopped = BodyOf(car).Position();
    Drive(1);
    ExpectNear(BodyOf(car).Position(), stopped, 1e-4f);
    EXPECT_EQ(car.GroundedWheelCount(), 0) << "its wheels are off";

    // The move happens while the body is kinematic and the controller is off. The body becomes
    // dynamic again before the controller is enabled, and the checks below make sure that the jump
    // in position did not turn into velocity.
    car.ResetTo(Vec3(-20, 1, -30), Vec3(0, 180, 0));
    Drive(0.5f);
    car.brake = 0;
    BodyOf(car).SetKinematic(false);
    car.SetEnabled(true);
    Drive(2);
    EXPECT_NEAR(BodyOf(car).Position().x, -20, 0.05f);
    EXPECT_NEAR(BodyOf(car).Position().z, -30, 0.05f);
    EXPECT_LT(glm::length(BodyOf(car).Velocity()), 0.05f) << "no speed from being moved";
    EXPECT_EQ(car.GroundedWheelCount(), 4);
}

TEST_F(VehicleTest, TheEngineSoundAndTheDustFollowTheDrivingAndStopWhenSwitchedOff) {
    Slab("Ground", {0, -0.5f, 0}, {200, 1, 400});
    VehicleController& car = MakeCar({0, 1, -150});
    AudioSource& engine = car.Owner().Add<AudioSource>();
    VehicleAudio& sound = car.Owner().Add<VehicleAudio>();
    TireEffects& effects = car.Owner().Add<TireEffects>();
    // One dust emitter is made for each wheel, so the two lists have the same length and index 2
    // below has an emitter.
    for (std::size_t i = 0; i < car.Wheels().size(); ++i)
        effects.dust.emplace_back(&SceneObject::Create("Dust", car.GetTransform()).Add<ParticleSystem>());
    effects.wheels = car.Wheels();
    Drive(1);
    // The values at idle serve as the baseline, so the later checks test the rise and do not
    // depend on the absolute pitch or volume.
    const float idlePitch = engine.pitch, idleVolume = engine.volume;
    EXPECT_EQ(effects.dust[0]->emissionRate, 0) << "no dust standing still";

    car.throttle = 1;
    Drive(1.5f);
    EXPECT_GT(engine.pitch, idlePitch + 0.2f) << "revs rise";
    EXPECT_GT(engine.volume, idleVolume + 0.2f) << "under load";
    EXPECT_GT(effects.dust[2]->emissionRate, 5);
    EXPECT_NEAR(effects.dust[2]->GetTransform().Position().y, 0, 0.05f) << "where the tyre meets the ground";

    sound.SetEnabled(false);
    effects.SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(engine.volume, 0);
    EXPECT_EQ(effects.dust[2]->emissionRate, 0);
}

/// The strongest tone of the left channel between 20 and 200 Hz, to a quarter hertz.
float StrongestTone(const std::vector<float>& mix, int rate) {
    float best = 0, strongest = 0;
    // A quarter is exact in binary, so the steps do not drift and 200 Hz itself is tried.
    for (float hertz = 20; hertz <= 200; hertz += 0.25f) {
        double re = 0, im = 0;
        const double step = 2 * kPi * hertz / rate;
        // The samples are interleaved left and right: stepping by two stays on the left channel,
        // and i / 2 is the frame number in time.
        for (std::size_t i = 0; i < mix.size(); i += 2) {
            re += mix[i] * std::cos(step * double(i / 2));
            im += mix[i] * std::sin(step * double(i / 2));
        }
        const float power = float(re * re + im * im);
        if (power > strongest) strongest = power, best = hertz;
    }
    return best;
}

TEST_F(VehicleTest, TheEnginesNoteInTheMixRisesWithSpeed) {
    constexpr int kRate = 22050;
    constexpr float kFiring = 48;  // Hz: the engine loop's firing note at its own pitch
    Audio::StartLoopback(kRate);
    Slab("Ground", {0, -0.5f, 0}, {200, 1, 800});
    VehicleController& car = MakeCar({0, 1, -350});
    AudioSource& engine = car.Owner().Add<AudioSource>();
    engine.clip = Assets::Load<AudioClip>("Sounds/EngineLoop");
    engine.loop = true;
    car.Owner().Add<VehicleAudio>();
    engine.Play();
    const auto listen = [&] {
        Audio::RenderLoopback(kRate / 4);  // the device eases pitch and gain changes in
        // Half a second of sound is analysed, enough to tell apart tones about 2 Hz from each
        // other.
        return StrongestTone(Audio::RenderLoopback(kRate / 2), kRate);
    };
    Drive(1);
    const float still = listen();
    // The expected tone scales with the pitch: at a pitch of 1.5 it would be 48 * 1.5 = 72 Hz. The
    // search up to 200 Hz covers pitches up to about 4.1.
    EXPECT_NEAR(still, kFiring * engine.pitch, 1.5f) << "the source's pitch reaches the mix";

    car.throttle = 1;
    Drive(4);
    ASSERT_GT(car.Speed(), 20);
    const float fast = listen();
    EXPECT_NEAR(fast, kFiring * engine.pitch, 3);
    EXPECT_GT(fast, still * 1.6f);
}

TEST_F(VehicleTest, TheTruckDrivesTheProvingGroundToTheTopOfTheClimb) {
    // The real road kit, with its ruts, jump, mirrored left turn and 25 degree climb, and the truck as it is there.
    LoadProvingGround([&] { RunFrames(1); });
    VehicleController& car = *Scenes::FindComponent<VehicleController>();
    const std::vector<Vec2> road = ProvingRoad();
    ASSERT_GT(road.size(), 100u);

    const RoadDrive drive = FollowRoad(car, road, 30, 40, [&] { RunFrames(1); });
    RecordProperty("proving_ground_seconds", std::to_string(drive.seconds));
    RecordProperty("proving_ground_worst_offset_m", std::to_string(drive.worstOffset));
    // Ending within three points of the road's last one counts as reaching the top.
    EXPECT_GE(drive.along + 3, road.size()) << "it reached the top";
    // Half the road is 3.5 m wide, so this limit keeps the truck's centre at least a metre inside
    // the edge.
    EXPECT_LT(drive.worstOffset, 2.5f) << "it kept to the 7 m road";
    EXPECT_GT(drive.lowestUp, 0.75f) << "it never leans further than it pitches nose down off the jump";
    EXPECT_GT(BodyOf(car).Position().y, 6) << "up the climb";
}

}  // namespace
}  // namespace dustline
