/*
 * Checks how a run fails by explosion, by falling and by being stuck, and what becomes of the
 * wreck afterwards. The fixture notes the time of each Failed event, so a test can tell how many
 * reports went out and when, and compare that with the failures the player model counted. Tests
 * cause a failure with a sensor plane, an Explode event or a ResetTo into a bad position, and then
 * let time run. A run must be started before Explosion() is used, as it looks in the current
 * vehicle.
 */
#include <gtest/gtest.h>

#include "driving/DrivingTest.h"
#include "driving/camera/VehicleCameraController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "frame/config/GameConfig.h"

namespace dustline {
namespace {

class CrashTest : public DrivingTest {
protected:
    CrashTest() {
        // Notes each report, including those the game goes on to ignore, so two entries here can
        // go with a FailCount of 1.
        Ctx().GetDispatcher().AddListener(GameEvent::Failed, Listener(this, [this](const Event& event) {
                                              failures.push_back(Time::Now());
                                              (void)event.Data<FailData>();
                                          }));
    }
    // Looked up afresh at each call, so after a new StartRun it gives the new car's view.
    static VehicleExplosionView& Explosion() {
        return *Vehicles().Vehicle()->GetInChildren<VehicleExplosionView>(Search::All);
    }
    std::vector<float> failures;
};

TEST_F(CrashTest, TheFailPlaneBlowsTheCarUpMarksItAWreckAndFailsOnce) {
    StartRun();
    // The sensor is built around the start position, reaching from y -1.1 to 2.9, so the car
    // touches it without driving.
    SceneObject& plane = Build(R"({"name": "FailPlane", "position": [0, 0.9, 0], "components": {
        "BoxCollider": {"isTrigger": true, "size": [10, 4, 10]}, "FailPlane": {}}})");
    const float touched = Time::Now();
    RunFrames(2);
    EXPECT_TRUE(Explosion().IsExploded()) << "a later touch of the sensor does not blow it up again";
    EXPECT_TRUE(Scenes::Find("Boom"));
    EXPECT_FALSE(Controller().Enabled());
    RunSeconds(1.5f);
    ASSERT_EQ(failures.size(), 2u) << "the plane's report, then the explosion's own";
    // The report comes about 0.4 s after the touch, not with it; the tolerance also covers the
    // frames until the contact is noticed.
    EXPECT_NEAR(failures[0] - touched, 0.4f, 0.1f);
    EXPECT_EQ(Game().State(), GameState::Completed);
    EXPECT_EQ(Game().GetFailType(), FailType::Exploded);
    EXPECT_EQ(Player().FailCount(), 1) << "the second report is ignored";
    Destroy(Ref<SceneObject>(plane));
}

TEST_F(CrashTest, AFailureOnItsWayFromTheFailPlaneStaysWithTheRunItCameFrom) {
    // The plane stays with its world, which stays loaded for the next level laid in it.
    SceneObject& wreck = StartRun();
    SceneObject& plane = Build(R"({"name": "FailPlane", "position": [0, 0.9, 0], "components": {
        "BoxCollider": {"isTrigger": true, "size": [10, 4, 10]}, "FailPlane": {}}})");
    RunFrames(2);
    ASSERT_TRUE(Explosion().IsExploded());
    // Only two frames have passed, so the delayed report is still on its way when its car goes.
    Destroy(Ref<SceneObject>(&wreck));
    // Moved far below rather than destroyed: the plane has to outlive the wreck, yet must not
    // touch the next car.
    plane.GetTransform().SetPosition(Vec3(0, -100, 0));
    StartRun();
    // Well beyond the 0.4 s delay, so a report left over from the first run would have arrived by
    // now.
    RunSeconds(1.5f);
    EXPECT_TRUE(failures.empty()) << "the next run fails for the last one's fall";
    EXPECT_EQ(Game().State(), GameState::Playing);
    Destroy(Ref<SceneObject>(&plane));
}

TEST_F(CrashTest, AWrecksLooseTyresGoWithItsCarAndAMendedCarHasThemBack) {
    StartRun();
    Dispatch(GameEvent::Explode);
    RunFrames(1);
    Ref<SceneObject> tyre = Scenes::Find("TyreFL");
    ASSERT_TRUE(tyre);
    EXPECT_FALSE(tyre->GetTransform().Parent()) << "the tyre flew off";
    const Vec3 loose = tyre->GetTransform().Position();
    const Ref<AudioSource> bang = Scenes::Find("Bang")->Get<AudioSource>();
    EXPECT_TRUE(bang->IsPlaying());
    RunSeconds(3);  // the explosion's fire and smoke are over
    EXPECT_GT(glm::distance(tyre->GetTransform().Position(), loose), 0.3f) << "thrown by the blast";

    Explosion().ResetCar();
    // `tyre` still refers to the object that flew off, so this shows that the same tyre returns to
    // its wheel.
    EXPECT_EQ(tyre->GetTransform().Parent()->Owner().Name(), "WheelFL");
    ExpectNear(tyre->GetTransform().LocalPosition(), Vec3(0));
    // Kinematic again, so that physics does not carry it away from the wheel.
    EXPECT_TRUE(tyre->Get<Rigidbody>()->IsKinematic());
    EXPECT_FALSE(bang->IsPlaying());
    EXPECT_FALSE(Explosion().IsExploded());
    EXPECT_FALSE(Scenes::Find("Boom"));
    EXPECT_TRUE(Controller().Enabled());

    Dispatch(GameEvent::Explode);
    RunFrames(1);
    // The tyres must be loose here. Still attached, they would go with the car as its children and
    // the last check would prove nothing.
    ASSERT_FALSE(tyre->GetTransform().Parent());
    for (const Ref<ParticleSystem>& system : Scenes::Find("Boom")->GetAllInChildren<ParticleSystem>())
        EXPECT_TRUE(system->IsEmitting()) << system->Owner().Name() << " plays again at a second explosion";
    Destroy(Vehicles().Vehicle());
    RunFrames(2);
    for (const char* name : {"TyreFL", "TyreFR", "TyreRL", "TyreRR"}) EXPECT_FALSE(Scenes::Find(name)) << name;
}

TEST_F(CrashTest, AFallFailsTheRunWhileTheCameraStaysWhereItLastSawTheCarOnTheGround) {
    Build(R"({"name": "Falls", "components": {"FallController": {}}})");
    StartRun();
    RunSeconds(2);
    Transform& camera = Scenes::FindWithTag("MainCamera")->GetTransform();
    const Vec3 seen = camera.Position();
    // A bump is no fall: a short drop does not count.
    Controller().ResetTo(Vec3(0, 3, 0), Vec3(0));
    RunSeconds(2);
    EXPECT_TRUE(failures.empty());

    // High enough that the car is still in the air when the failure comes and for the 1.2 s after
    // it.
    Controller().ResetTo(Vec3(0, 60, 0), Vec3(0));
    ASSERT_TRUE(RunUntil([&] { return !failures.empty(); }, 3));
    EXPECT_EQ(Game().GetFailType(), FailType::Exploded);
    const float failedAt = Vehicles().Vehicle()->GetTransform().Position().y;
    EXPECT_GT(failedAt, 30) << "after 1.5 s of falling fast";
    EXPECT_FALSE(Scenes::FindWithTag("MainCamera")->Get<VehicleCameraController>()->Enabled());
    RunSeconds(1.2f);
    // `seen` was taken before both drops, so the camera may neither follow the car down nor stay
    // up where it was dropped from.
    ExpectNear(camera.Position(), seen, 0.5f);
    EXPECT_LT(Vehicles().Vehicle()->GetTransform().Position().y, failedAt - 5) << "the car falls on";
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(Player().FailCount(), 1);
}

TEST_F(CrashTest, ACarWithTooFewWheelsDownFailsAsStuckAfterTheStuckTime) {
    StartRun();
    // On its side: no wheel touches the ground.
    Controller().ResetTo(Vec3(0, 1.2f, 0), Vec3(0, 0, 90));
    const float start = Time::Now();
    ASSERT_TRUE(RunUntil([this] { return !failures.empty(); }, 12));
    // Timed from the moment the car is put on its side, against the configured value; the wait of
    // 12 above has to stay longer than that.
    EXPECT_NEAR(failures[0] - start, GameConfig::Get().StuckTime, 0.2);
    EXPECT_EQ(Game().GetFailType(), FailType::Stuck);
}

}  // namespace
}  // namespace dustline
