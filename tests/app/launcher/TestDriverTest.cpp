/*
 * Drives a car along a small road with the script steps drive and bench, and checks the parts
 * beneath them: RoadPath, which chains road pieces into a line to follow, and DriverHands, which
 * works the controls on the screen. The tests build a road, start a run through DrivingTest, play
 * a script and then read the outcome from the player and game models and the car's position. The
 * road must be laid before the run is driven, since the driver finds its way by the pieces in the
 * scene.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/launcher/GameModels.h"
#include "app/launcher/driver/RoadPath.h"
#include "app/launcher/driver/TestDriver.h"
#include "driving/DrivingTest.h"
#include "engine/assets/Assets.h"
#include "engine/core/TextFormat.h"
#include "engine/scene/Template.h"
#include "frame/player/SettingsVo.h"
#include "support/Scripted.h"

namespace dustline {
namespace {

// A straight, a left-hand bend (the right-hand piece mirrored) and a straight to the finish. A piece that joins
// nothing lies straight ahead of the bend, and a kill surface lies off to the right of the first straight.
constexpr std::string_view kRoad = R"({"name": "Road", "children": [
  {"name": "Road_Straight_1", "position": [0, 0, 5], "components": {"RoadPieces": {}},
   "children": [{"name": "Tip", "position": [0, 0, 20]}]},
  {"name": "Road_Bend", "position": [0, 0, 25], "scale": [-1, 1, 1], "components": {"RoadPieces": {}},
   "children": [{"name": "Tip", "position": [20, 0, 20], "rotation": [0, 90, 0]}]},
  {"name": "Road_Straight_2", "position": [-20, 0, 45], "rotation": [0, -90, 0], "components": {"RoadPieces": {}},
   "children": [{"name": "Tip", "position": [0, 0, 20]}]},
  {"name": "Road_Astray", "position": [0, 0, 70], "components": {"RoadPieces": {}},
   "children": [{"name": "Tip", "position": [0, 0, 20]}]},
  {"name": "CheckPoint", "position": [-30, 1, 45], "components": {
    "BoxCollider": {"isTrigger": true, "size": [4, 6, 12]}, "CheckPoint": {}}},
  {"name": "Finish", "position": [-46, 1, 45], "components": {
    "BoxCollider": {"isTrigger": true, "size": [4, 6, 12]}, "FinishPoint": {}}},
  {"name": "Drop", "position": [20, 1, 15], "components": {
    "BoxCollider": {"isTrigger": true, "size": [20, 6, 60]}, "FailPlane": {}}}]})";

class TestDriverTest : public Scripted<DrivingTest> {
protected:
    // Lays the road and picks the control scheme first, then starts the run, so that the run
    // begins with the controls of that scheme: A has a steering wheel on the screen, B has none.
    SceneObject& StartOnTheRoad(ControlType scheme = ControlType::A) {
        Build(kRoad);
        Player().Settings()->ControllerType = scheme;
        return StartRun();
    }
};

TEST_F(TestDriverTest, ThePathFollowsJoinedPiecesRoundABendToTheFinish) {
    // Pieces join where the Tip of one meets the origin of the next. The bend's Tip at (20, 0, 20)
    // is mirrored by the scale of -1 and lands at (-20, 0, 45), where Road_Straight_2 begins.
    // Road_Astray begins at z = 70, where no piece ends.
    Build(kRoad);
    RunFrames(1);
    const RoadPath path = RoadPath::OfLevel(Vec3(0, 0.9f, 0), kForward);
    EXPECT_EQ(path.PieceCount(), 3) << "the piece that joins nothing is left out";
    // Half way round the bend of radius 20 about (-20, 0, 25).
    const float middle = path.Project(Vec3(-5.86f, 0, 39.14f));
    // At 45 degrees the offset from the centre is 14.14 both ways: -20 + 14.14 = -5.86 and 25 +
    // 14.14 = 39.14.
    ExpectNear(path.At(middle), Vec3(-5.86f, 0, 39.14f), 0.5f);
    EXPECT_LT(path.SafeSpeed(middle), path.SafeSpeed(1)) << "slower in the bend than on the straight";
    // The finish lies 6 beyond the last Tip, at x = -40, so the path must run on past the pieces.
    // The margin of 1.2 leaves room for the height of the trigger's centre, 1 above the pieces.
    ExpectNear(path.At(path.Project(Vec3(-46, 0, 45))), Vec3(-46, 1, 45), 1.2f);
    // The parts add up to about 82: 25 to the bend, a quarter circle of radius 20 (31.4) and 26 on
    // to the finish.
    EXPECT_GT(path.Length(), 75);

    // With nothing to follow, Follow throws instead of giving an empty path.
    EXPECT_THROW(RoadPath::Follow(Vec3(500, 0, 0), kForward, {}, {}), Error);
}

TEST_F(TestDriverTest, TheHandsTurnTheWheelAndHoldThePedalsOnScreen) {
    StartOnTheRoad();
    const Ref<SteerView> wheel = Scenes::FindComponent<SteerView>();
    const Ref<ThrottleView> throttle = Scenes::FindComponent<ThrottleView>();
    ASSERT_TRUE(wheel && throttle);
    DriverHands hands;
    // Over the top of the wheel from right to left, and back.
    for (const float value : {0.5f, 0.9f, -0.6f, -0.1f, 0.7f, 0.0f}) {
        for (int frame = 0; frame < 5; ++frame) {
            // The hands are told anew before each frame what to hold. Five frames are enough for
            // the wheel to arrive, even from 0.9 to -0.6.
            hands.Steer(value);
            hands.Throttle(true);
            RunFrames(1);
        }
        EXPECT_NEAR(wheel->Value(), value, 0.03f) << value;
        EXPECT_TRUE(throttle->State);
        EXPECT_NEAR(Controller().steering, value, 0.03f) << "the car steers as the wheel is turned";
    }
    // After the release the throttle must go off and the wheel must no longer be held.
    hands.LetGo();
    RunFrames(10);
    EXPECT_FALSE(throttle->State);
    EXPECT_FALSE(wheel->IsHeld());
}

TEST_F(TestDriverTest, DriveTakesTheCheckpointThenFinishesWithEitherScheme) {
    StartOnTheRoad();
    // The number limits the drive to that many seconds. Running out of time is no failure of the
    // step.
    ASSERT_TRUE(Play("drive finish 1")) << failure;
    EXPECT_EQ(Game().State(), GameState::Playing) << "a second's drive leaves the run under way";
    EXPECT_GT(Vehicles().Vehicle()->GetTransform().Position().z, 1);
    EXPECT_FALSE(Game().IsCheckPointUsed());
    // Goes on from where the car stands and ends once the checkpoint is taken, with the run still
    // being played.
    ASSERT_TRUE(Play("drive checkpoint")) << failure;
    EXPECT_TRUE(Game().IsCheckPointUsed());
    EXPECT_EQ(Game().State(), GameState::Playing);
    // With no goal given, drive heads for the finish.
    ASSERT_TRUE(Play("drive\nreport")) << failure;
    EXPECT_EQ(Player().Results().size(), 1u) << "the run succeeded";
    // The last stretch leads towards negative x and the finish trigger is centred on -46, so a
    // smaller x is beyond its middle.
    EXPECT_LT(Vehicles().Vehicle()->GetTransform().Position().x, -46) << "through the finish";

    const Json report = Json::Parse(out.str());
    EXPECT_EQ(report["level"].AsInt(), 1);
    EXPECT_EQ(report["player"]["Coin"].AsInt(), Player().Coin());
    EXPECT_EQ(report["player"]["Results"].Items().front()["Index"].AsInt(), 1);
    EXPECT_EQ(report["player"]["Settings"]["ControllerType"].AsText(), "A");
    EXPECT_EQ(report["run"]["CollectedCoin"].AsInt(), 0);
    EXPECT_EQ(report["car"]["position"].Items().size(), 3u);
}

TEST_F(TestDriverTest, WithoutAWheelTheDriverTiltsTheDevice) {
    StartOnTheRoad(ControlType::B);
    // Makes sure that scheme B really has no wheel, or the drive below would prove nothing about
    // tilting.
    ASSERT_FALSE(Scenes::FindComponent<SteerView>());
    ASSERT_TRUE(Play("drive")) << failure;
    EXPECT_EQ(Player().Results().size(), 1u);
    EXPECT_EQ(Player().FailCount(), 0);
    EXPECT_LT(Vehicles().Vehicle()->GetTransform().Position().x, -46);
}

TEST_F(TestDriverTest, BenchDrivesWhileItDrawsAndMeasures) {
    StartOnTheRoad();
    ASSERT_TRUE(Play("bench 2")) << failure;
    const Json line = Json::Parse(out.str());
    for (const char* key : {"mean_ms", "p99_ms", "peak_rss_mib"}) EXPECT_GT(line[key].AsFloat(), 0) << key;
    EXPECT_GE(line["p99_ms"].AsFloat(), line["mean_ms"].AsFloat());
    // Triangles and draw calls above zero show that frames were drawn during the drive, not only
    // simulated.
    EXPECT_GT(line["triangles"].AsInt(), 0);
    EXPECT_GT(line["draw_calls"].AsInt(), 0);
    EXPECT_GT(Vehicles().Vehicle()->GetTransform().Position().z, 10) << "the car went along the road";
}

TEST_F(TestDriverTest, DriveOffLeavesTheRoadUntilTheRunFails) {
    StartOnTheRoad();
    // Here the failed run is the goal, so the step itself passes.
    ASSERT_TRUE(Play("drive off")) << failure;
    EXPECT_EQ(Player().FailCount(), 1);
    // The kill surface spans x from 10 to 30. The car is 4 long, so its nose reaches the edge when
    // its centre is at 8.
    EXPECT_GT(Vehicles().Vehicle()->GetTransform().Position().x, 8);
}

/// The kit's own pieces over nothing between the start and finish lines: bends both ways, a climb, a turn to the
/// right at a crossing, a jump and a rough stretch.
TEST_F(TestDriverTest, DriveFinishesARoadOfTheKitsPiecesWithoutFallingOff) {
    // The fixture's flat ground would catch a car that left the road and hide the fall.
    DestroyNow(Scenes::Find("Ground"));
    SceneObject& road = Build(R"({"name": "LevelRoot"})");
    // Puts a piece on the end of the last one and returns it. It is made as a child of the tip
    // with a zeroed local pose, so it takes the tip's place and heading, and is then moved under
    // the road with that pose kept.
    const auto lay = [&](const std::string& id, Transform& on, float mirror) -> SceneObject& {
        SceneObject& piece = Instantiate(*Assets::Load<Template>(id), on);
        Transform& t = piece.GetTransform();
        t.SetLocalPosition(Vec3(0));
        t.SetLocalRotation(Quat());
        t.SetLocalScale(Vec3(1));
        t.SetParent(road.GetTransform(), Keep::WorldPose);
        // Set again after the move, so the piece has its own mirroring and none taken over from a
        // mirrored piece before it.
        t.SetLocalScale(Vec3(mirror, 1, 1));
        return piece;
    };
    // The start line's start point where the car stands.
    SceneObject& start = Instantiate(*Assets::Load<Template>("items:Props/StartLine"), road.GetTransform());
    // StartPoint's position serves as its offset from the piece, which holds while the start line
    // stands at the origin. An offset of (0, 1, 5) would put the piece at (0, -0.1, -5), and its
    // start point at (0, 0.9, 0).
    start.GetTransform().SetPosition(Vec3(0, 0.9f, 0) - start.FindChild("StartPoint")->GetTransform().Position());
    Transform* tip = &start.FindChild("Tip")->GetTransform();
    // A mirror of -1 turns a right-hand piece into a left-hand one, and exit names the child on
    // which the next piece is laid.
    const struct {
        const char* id;
        float mirror;
        const char* exit;
    } pieces[] = {{"items:Road/StraightNormal", 1, "Tip"},   {"items:Road/StraightRightNormal", -1, "Tip"},
                  {"items:Road/UpStraightNormal", 1, "Tip"}, {"items:Road/CrossNormal", 1, "TipRight"},
                  {"items:Road/RightSharpNarrow", 1, "Tip"}, {"items:Road/JumpNormal", 1, "Tip"},
                  {"items:Road/StraightRough", 1, "Tip"}};
    for (const auto& piece : pieces) tip = &lay(piece.id, *tip, piece.mirror).FindChild(piece.exit)->GetTransform();
    SceneObject& finish = lay("items:Props/FinishLine", *tip, 1);
    // Replaces the heading taken from the tip, so it must come after lay, which sets the rotation
    // itself.
    finish.GetTransform().SetLocalEulerAngles(Vec3(0, 180, 0));

    StartRun();
    ASSERT_TRUE(Play("drive")) << failure;
    EXPECT_EQ(Player().Results().size(), 1u) << "the run succeeded";
    EXPECT_EQ(Player().FailCount(), 0);
    const Vec3 car = Vehicles().Vehicle()->GetTransform().Position();
    EXPECT_LT(glm::length(car - finish.GetTransform().Position()), 25) << "stopped beyond the line";
    // Nothing lies under the road, so a car that had left it would be falling below zero.
    EXPECT_GT(car.y, 0) << "still on the road";
}

}  // namespace
}  // namespace dustline
