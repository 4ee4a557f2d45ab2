/*
 * Builds each level of the shipped list with the shipped templates and compares the result with
 * what the list says about it. For every entry the level number is set, the scene is built, its
 * named objects are counted, and the scene is destroyed before the next one. The environment that
 * the entry names must also exist as a bundle with a scene in it.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/assets/Bundle.h"
#include "engine/core/Files.h"
#include "engine/scene/Scenes.h"
#include "frame/level/LevelModel.h"
#include "frame/level/LevelVo.h"
#include "frame/scenes/BundlePaths.h"
#include "level/game_builder/LevelLoaderFromJson.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

// The level scene's roots and builder, with the template lists that it names.
constexpr const char* kLevel = R"({"name": "Level", "children": [
    {"name": "LevelRoot", "tag": "LevelRoot", "children": [{"name": "RoadParent"}, {"name": "CoinParent"},
        {"name": "CheckPointParent"}, {"name": "StaticObjects"}, {"name": "Items"}]},
    {"name": "EnvironmentRoot"},
    {"name": "LevelBuilder", "components": {"LevelLoaderFromJson": {
        "levelRootObject": "LevelRoot", "environmentRoot": "EnvironmentRoot",
        "oldSceneObjects": "@items:Lists/OldSet", "newSceneObjects": "@items:Lists/NewSet",
        "environmentObjects": "@items:Lists/Environment"}}}]})";

int CountNamed(std::string_view name) {
    int count = 0;
    // Names must match in full, so CoinParent does not count as a Coin. A scene with a LevelRoot
    // must exist, as the result of Find is used unchecked.
    for (SceneObject* object : Scenes::Find("LevelRoot")->Tree()) count += object->Name() == name;
    return count;
}

class ShippedLevelsTest : public EngineTest {};

TEST_F(ShippedLevelsTest, EveryListedLevelBuildsWithTheCoinsAndCheckpointsThatTheListPromises) {
    // Held for the whole test, because the template lists in kLevel are looked up in this bundle.
    const auto items = Bundle::Open(Bundle::ContentPath("items"));
    LevelList levels;
    const std::string list = std::string(DUSTLINE_ASSETS_FOLDER) + "/Resources/Data/LevelData.csv";
    ParseLevelList(Files::Read(list), list, levels);
    // An empty list would skip the loop and pass without checking a level.
    ASSERT_FALSE(levels.empty());
    for (const std::shared_ptr<LevelVo>& level : levels) {
        SCOPED_TRACE(fmt::format("level {}", level->Id));
        // Set before Build, which already runs the builder.
        LevelLoaderFromJson::LevelId() = level->Id;
        SceneObject& scene = Build(kLevel);
        // Empty when the level's record could not be read; the counts below would then say little
        // about the cause.
        ASSERT_TRUE(scene.FindChild("LevelBuilder")->Get<LevelLoaderFromJson>()->levelData);
        EXPECT_EQ(CountNamed("Coin"), level->CollectableCoinCount);
        EXPECT_EQ(CountNamed("CheckPoint"), level->CheckPointCount);
        EXPECT_EQ(CountNamed("StartPoint"), 1);
        EXPECT_EQ(CountNamed("FinishPoint"), 1);
        const Vec3 start = Scenes::Find("StartPoint")->GetTransform().Position();
        ExpectNear(start, Vec3(0), 0.01f);  // where the car waits until the environment has come

        // The environment that the list names is a scene at the top of the bundle of that name.
        const std::string environment = BundlePaths::GetAssetBundlePath(level->Enviroment);
        ASSERT_TRUE(Files::Exists(environment)) << environment;
        EXPECT_TRUE(Bundle::Open(environment)->Has(level->Enviroment + ".scene.json"));
        // Removed at once, so that Find and CountNamed meet only the next level's LevelRoot and
        // StartPoint.
        DestroyNow(Ref<SceneObject>(scene));
    }
}

}  // namespace
}  // namespace dustline
