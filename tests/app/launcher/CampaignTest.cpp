#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/launcher/Script.h"
#include "app/launcher/ScriptRunner.h"
#include "app/launcher/driver/TestDriver.h"
#include "driving/run/VehicleExplosion.h"
#include "engine/core/Json.h"
#include "engine/core/TextFormat.h"
#include "engine/scene/Transform.h"
#include "frame/contexts/MainSceneTest.h"
#include "frame/events/GameEvent.h"
#include "frame/level/ILevelModel.h"
#include "frame/player/IPlayerModel.h"
#include "frame/run/IGameModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "level/record/LevelData.h"

namespace dustline {
namespace {

constexpr int kLevels = 100;
constexpr int kShard = 10;  // levels a test drives, so that the shards run side by side

LevelData RecordOf(int number) {
    return ReadLevelFile(fmt::format("{}/Levels/Level{}.json", DUSTLINE_ASSETS_FOLDER, number));
}

int Count(const LevelData& record, std::string_view name) {
    int count = 0;
    for (const LevelPieces& piece : record.levelPieces) count += piece.pieceName == name ? 1 : 0;
    return count;
}

/// The first `pieces` road pieces of a level, in the road's order, the same for a road and its mirror image: a
/// curve is a right-hand template, mirrored for a left.
std::string OpeningOf(const LevelData& record, std::size_t pieces) {
    std::string plain, mirrored;
    std::size_t found = 0;
    for (const LevelPieces& piece : record.levelPieces) {
        const std::string& name = piece.pieceName;
        if (found == pieces || piece.parentName != "RoadParent" || name.find('_') == std::string::npos) continue;
        const bool curve = name.find("Right") != std::string::npos, left = piece.localScale.x < 0;
        plain += name + (curve && left ? "< " : " ");
        mirrored += name + (curve && !left ? "< " : " ");
        ++found;
    }
    return std::min(plain, mirrored);
}

TEST(CampaignOpenings, NoTwoLevelsOpenOnTheSameRoad) {
    // A held throttle would otherwise leave the road at the same spot in both: no two levels share their first
    // three pieces, and no two of the desert's first 25 their first two, or a bend that they open on.
    std::map<std::string, int> three, two, bend;
    for (int number = 1; number <= kLevels; ++number) {
        const LevelData record = RecordOf(number);
        const std::string opening = OpeningOf(record, 3);
        const auto [first, fresh] = three.emplace(opening, number);
        EXPECT_TRUE(fresh) << "levels " << first->second << " and " << number << " open on " << opening;
        if (number > 25) continue;
        const auto [firstTwo, freshTwo] = two.emplace(OpeningOf(record, 2), number);
        EXPECT_TRUE(freshTwo) << "levels " << firstTwo->second << " and " << number << " open on " << firstTwo->first;
        if (const std::string first = OpeningOf(record, 1); first.find("Right") != std::string::npos) {
            const auto [firstBend, freshBend] = bend.emplace(first, number);
            EXPECT_TRUE(freshBend) << "levels " << firstBend->second << " and " << number << " open on " << first;
        }
    }
    // A road and its mirror image open alike; an S-bend and a long bend do not.
    const auto road = [](std::vector<std::pair<const char*, float>> pieces) {
        LevelData record;
        for (const auto& [name, side] : pieces) {
            LevelPieces piece;
            piece.pieceName = fmt::format("Road_{}(PivotFix)", name);
            piece.parentName = "RoadParent";
            piece.localScale.x = side;
            record.levelPieces.push_back(piece);
        }
        return OpeningOf(record, 3);
    };
    EXPECT_EQ(road({{"StraightWide", 1}, {"RightGentleWide", 1}, {"RightGentleWide", -1}}),
              road({{"StraightWide", -1}, {"RightGentleWide", -1}, {"RightGentleWide", 1}}));
    EXPECT_NE(road({{"StraightWide", 1}, {"RightGentleWide", 1}, {"RightGentleWide", -1}}),
              road({{"StraightWide", 1}, {"RightGentleWide", 1}, {"RightGentleWide", 1}}));
}

class CampaignTest : public MainSceneTest {
protected:
    void SetUp() override { ASSERT_TRUE(Launch()); }

    /// Plays the script and gives the last report it printed.
    Json Play(std::string_view script) {
        std::ostringstream out;
        ScriptRunner runner(*engine, out, false);
        EXPECT_TRUE(runner.Run(ParseScript(script))) << runner.Failure();
        const std::string text = out.str();
        const std::size_t line = text.rfind("{\"screen\"");
        return line == std::string::npos ? Json() : Json::Parse(text.substr(line, text.find('\n', line) - line));
    }
    const LevelVo& Row(int number) { return *Get<ILevelModel>().GetLevelList().at(std::size_t(number - 1)); }
};

TEST_F(CampaignTest, AHundredLevelsRiseThroughTheFourWorldsAndEachRowCountsItsRecord) {
    const auto& list = Get<ILevelModel>().GetLevelList();
    ASSERT_EQ(list.size(), std::size_t(kLevels));
    std::string previous = "Desert";
    int worlds = 1;
    for (int number = 1; number <= kLevels; ++number) {
        const LevelVo& row = Row(number);
        const LevelData record = RecordOf(number);
        EXPECT_EQ(row.Id, number);
        EXPECT_EQ(row.CollectableCoinCount, Count(record, "Coin")) << "level " << number;
        EXPECT_EQ(row.CheckPointCount, Count(record, "CheckPoint")) << "level " << number;
        EXPECT_LT(row.BestTime, row.GoodTime) << "level " << number;
        if (number > 1) {
            EXPECT_EQ(row.CheckPointCount, 1) << "every level but the first has a checkpoint";
        }
        if (row.Enviroment != previous) ++worlds, previous = row.Enviroment;
    }
    EXPECT_EQ(Row(1).Enviroment, "Desert");
    EXPECT_EQ(worlds, 4) << "each world has one stretch of the campaign";
    EXPECT_GT(Row(kLevels).BestTime, 90) << "the last levels take minutes";
}

class CampaignShard : public CampaignTest, public testing::WithParamInterface<int> {
protected:
    int First() const { return GetParam() * kShard + 1; }
    int Last() const { return GetParam() * kShard + kShard; }
};

using CampaignDrive = CampaignShard;

TEST_P(CampaignDrive, TheFirstCarFinishesEveryLevelTakingEveryCoin) {
    for (int number = First(); number <= Last(); ++number) {
        const Json report = Play(fmt::format("level {}\ndrive\nuntil SuccessScreenView 10\nreport\n", number));
        ASSERT_FALSE(report.IsNull()) << "level " << number;
        EXPECT_EQ(report["run"]["CollectedCoin"].AsInt(), Row(number).CollectableCoinCount) << "level " << number;
    }
}
INSTANTIATE_TEST_SUITE_P(Levels, CampaignDrive, testing::Range(0, kLevels / kShard));

class CampaignKeys : public CampaignTest, public testing::WithParamInterface<std::vector<int>> {};

TEST_P(CampaignKeys, TheFirstCarDrivenByTheKeysAsAPersonDrivesFinishesAtTheFirstTry) {
    for (const int number : GetParam()) {
        const Json report = Play(fmt::format("level {}\nkeydrive\nuntil SuccessScreenView 10\nreport\n", number));
        EXPECT_FALSE(report.IsNull()) << "level " << number;
    }
}
// The first ten, and a spread of the later ones.
INSTANTIATE_TEST_SUITE_P(Levels, CampaignKeys,
                         testing::Values(std::vector<int>{1, 2, 3, 4, 5}, std::vector<int>{6, 7, 8, 9, 10},
                                         std::vector<int>{15, 20, 25, 30, 35}, std::vector<int>{40, 45, 50},
                                         std::vector<int>{80}, std::vector<int>{95}, std::vector<int>{100}));

using CampaignContinue = CampaignShard;

TEST_P(CampaignContinue, AContinuePutsTheCarUprightOnTheRoadAtTheCheckpointAndItFinishes) {
    Get<IPlayerModel>().SetCoin(1000000);
    for (int number = std::max(2, First()); number <= Last(); ++number) {
        // Past the checkpoint the car blows up, wherever it is (some roads are fenced), and the player pays to go on.
        Play(fmt::format("level {}\ndrive checkpoint\n", number));
        const Ref<VehicleExplosionView> explosion =
            Get<IVehicleModel>().Vehicle()->GetInChildren<VehicleExplosionView>(Search::All);
        ASSERT_TRUE(explosion);
        explosion->Explode();
        Play("until ContinuePanelView\ntap OnPayClick\nuntil HudScreenView\n");
        const LevelData record = RecordOf(number);
        const auto checkPoint = std::find_if(record.levelPieces.begin(), record.levelPieces.end(),
                                             [](const LevelPieces& piece) { return piece.pieceName == "CheckPoint"; });
        ASSERT_NE(checkPoint, record.levelPieces.end());
        // The checkpoint lies on its piece turned up by a quarter: its own y runs along the road.
        const Vec3 along = checkPoint->pieceLocalRotation * kUp;
        const Ref<SceneObject> car = Get<IVehicleModel>().Vehicle();
        ASSERT_TRUE(car);
        const Transform& body = car->GetTransform();
        EXPECT_GT((body.Rotation() * kUp).y, 0.95f) << "level " << number << ": upright";
        EXPECT_GT(glm::dot(body.Rotation() * kForward, along), 0.95f) << "level " << number << ": facing on";
        const Vec3 offset = body.Position() - checkPoint->pieceLocalPosition;
        EXPECT_LT(glm::length(Vec2(offset.x, offset.z)), 1.0f) << "level " << number;
        EXPECT_GT(offset.y, 0.4f) << "level " << number << ": standing on its wheels, as at the start";
        EXPECT_LT(offset.y, 1.5f) << "level " << number;
        Play("drive\nuntil SuccessScreenView 10\n");
    }
}
INSTANTIATE_TEST_SUITE_P(Levels, CampaignContinue, testing::Range(0, kLevels / kShard));

using CampaignThrottle = CampaignShard;

TEST_P(CampaignThrottle, HeldThrottleWithoutSteeringFinishesNoLevelPastTheFirstFew) {
    constexpr int kFirstFew = 4;
    for (int number = std::max(kFirstFew + 1, First()); number <= Last(); ++number) {
        Play(fmt::format("level {}\n", number));
        std::vector<GameEvent>& ends = Hear({GameEvent::Success, GameEvent::Failed});
        const Vec3 start = Get<IVehicleModel>().Vehicle()->GetTransform().Position();
        float farthest = 0;
        DriverHands hands;
        // Until the car falls, or for longer than a player earning two stars takes: a car held by a fence or
        // scenery may never end its run.
        RunUntil(
            [&] {
                hands.Throttle(true);
                hands.Steer(0);
                if (const Ref<SceneObject> car = Get<IVehicleModel>().Vehicle())
                    farthest = std::max(farthest, glm::distance(car->GetTransform().Position(), start));
                return !ends.empty();
            },
            Row(number).GoodTime * 1.5f);
        hands.LetGo();
        // A tap closes the advert that a failure may bring, which would hold the next level back.
        Play("wait 1\npointer 0 down 0.1 0.1\npointer 0 up 0.1 0.1\n");
        EXPECT_GT(farthest, 15) << "level " << number << ": the car drove off";
        EXPECT_TRUE(ends.empty() || ends.front() == GameEvent::Failed) << "level " << number << " was finished";
    }
}
INSTANTIATE_TEST_SUITE_P(Levels, CampaignThrottle, testing::Range(0, kLevels / kShard));

class CampaignCars : public CampaignTest, public testing::WithParamInterface<int> {};

TEST_P(CampaignCars, EveryOtherCarFinishesASpreadOfLevels) {
    const int car = GetParam();
    Get<IVehicleModel>().SetById(car);
    Get<IPlayerModel>().SetSelectedCarId(car);
    // A level from each world, and the last for the dearest car.
    std::vector<int> levels{3 + car, 22 + car * 3, 47 + car * 4, 70 + car * 3, 88 + car};
    if (car == 5) levels.back() = kLevels;
    for (const int number : levels) {
        Play(fmt::format("level {}\ndrive\nuntil SuccessScreenView 10\n", number));
        const Ref<SceneObject> driven = Get<IVehicleModel>().Vehicle();
        ASSERT_TRUE(driven);
        EXPECT_EQ(Get<IVehicleModel>().CurrentVehicle()->Id, car);
    }
}
INSTANTIATE_TEST_SUITE_P(Cars, CampaignCars, testing::Range(2, 6));

}  // namespace
}  // namespace dustline
