/*
 * Checks that the builder reads the record of the current level from the levels bundle and hangs
 * its pieces below the named parents in the scene. The fixture writes a bundle into a temporary
 * folder, opens it and sets the level number, which is shared by all builders; activating the
 * builder's object then starts the build. Records that are damaged or absent must leave the scene
 * as it was.
 */
#include "level/game_builder/LevelLoaderFromJson.h"

#include "engine/assets/Bundle.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"
#include "support/Zip.h"

namespace dustline {
namespace {

class LevelLoaderFromJsonTest : public EngineTest {
protected:
    // The roots have to exist before MakeBuilder hands them to a builder.
    LevelLoaderFromJsonTest() { BuildRoots(); }

    // LevelRoot sits below a parent turned by 45 degrees, so that a rotation in the world can be
    // told from a local one.
    void BuildRoots() {
        SceneObject& turned = Build(R"json({"name": "Turned", "rotation": [0, 45, 0], "children": [
            {"name": "LevelRoot", "children": [{"name": "Road"}, {"name": "Items"}]}]})json");
        levelRoot = turned.FindChild("LevelRoot");
        environmentRoot = Build(R"json({"name": "EnvironmentRoot"})json");
    }
    ~LevelLoaderFromJsonTest() override {
        // Unloads a bundle that no builder has let go of, for instance after a failed test. This
        // body runs before the members are destroyed, so levelsFolder is still there.
        if (std::shared_ptr<Bundle> bundle = levels.lock()) bundle->Unload();
    }

    // Maps file names in the bundle to their contents. Call it before MakeBuilder, which opens the
    // file unless told otherwise.
    void ShipLevels(const std::map<std::string, std::string>& files) { WriteZip(LevelsPath(), files); }
    std::string LevelsPath() const { return levelsFolder.Path() + "/levels.nimbi3d"; }

    /// The builder comes to life, and builds, once its lists are set.
    Ref<LevelLoaderFromJson> MakeBuilder(int level, bool shipped = true) {
        // The builder lets go of the bundle once it has read its level.
        if (shipped) levels = Bundle::Open(LevelsPath());
        LevelLoaderFromJson::LevelId() = level;
        SceneObject& object = SceneObject::Create("LevelBuilder");
        // Kept inactive while the roots and templates are set; an active object would build at
        // once, with empty lists.
        object.SetActive(false);
        Ref<LevelLoaderFromJson> builder = object.Add<LevelLoaderFromJson>();
        builder->levelRootObject = levelRoot;
        builder->environmentRoot = environmentRoot;
        builder->newSceneObjects = {Template::FromJson(Json::Parse(R"json({"name": "Straight_1(PivotFix)"})json"))};
        builder->oldSceneObjects = {Template::FromJson(Json::Parse(R"json({"name": "Coin"})json"))};
        object.SetActive(true);
        return builder;
    }

    Files::TemporaryFolder levelsFolder;
    // Only watches the bundle and does not keep it open, so lock() gives null once its owners have
    // let go.
    std::weak_ptr<Bundle> levels;
    Ref<SceneObject> levelRoot;
    Ref<SceneObject> environmentRoot;
};

TEST_F(LevelLoaderFromJsonTest, BuildsTheLevelOfItsNumberFromTheLevelsBundle) {
    LevelData record;
    LevelPieces root, road, coin;
    root.pieceName = "LevelRoot";
    root.pieceLocalRotation = FromEuler({0, 90, 0});  // in the world, whatever the root's parent
    root.localScale = Vec3(1);
    road.pieceName = "Straight_1(PivotFix)";
    road.parentName = "Road";
    // Selects the template from newSceneObjects. The coin leaves the flag alone and is found in
    // oldSceneObjects; each name is in just one of the lists.
    road.isNewPivot = true;
    road.localScale = Vec3(-1, 1, 1);
    coin.pieceName = "Coin";
    coin.parentName = "Items";
    record.levelPieces = {root, road, coin};
    // Level3 is valid JSON, but its levelPieces is a number where a list belongs. Level4 is left
    // out on purpose.
    ShipLevels({{"Level2.json", ToJson(record)}, {"Level3.json", "{\"levelPieces\": 7}"}});

    Ref<LevelLoaderFromJson> builder = MakeBuilder(2);
    ASSERT_TRUE(builder->levelData);
    EXPECT_EQ(builder->levelData->levelPieces.size(), 3u);
    // Applied as a local rotation, the 90 degrees would add to the parent's 45 and give 135.
    ExpectNear(levelRoot->GetTransform().EulerAngles(), {0, 90, 0});
    ASSERT_EQ(levelRoot->FindChild("Road")->GetTransform().ChildCount(), 1);
    ExpectNear(levelRoot->FindChild("Road/Straight_1(PivotFix)")->GetTransform().LocalScale(), {-1, 1, 1});
    EXPECT_TRUE(levelRoot->FindChild("Items/Coin"));

    // A damaged record, and one that the bundle lacks, build nothing.
    MakeBuilder(3);
    EXPECT_TRUE(TakeError("levels:Level3"));
    MakeBuilder(4);
    EXPECT_TRUE(TakeError("no level Level4"));
    // Still the one piece from level 2: neither failed build added to the road or cleared it.
    EXPECT_EQ(levelRoot->FindChild("Road")->GetTransform().ChildCount(), 1);
    // A level is asked for by its plain name; one that carries a path is refused.
    EXPECT_THROW(LevelLoaderFromJson::GetScene("../Level2"), Error);
}

TEST_F(LevelLoaderFromJsonTest, WithoutTheLevelsBundleTheSceneStaysAsAuthored) {
    // A content folder that ships everything but the levels.
    Files::TemporaryFolder content;
    for (const char* file : {"project.json", "deployment.json", "resources.nimbi3d"})
        Files::Replace(content.Path() + "/" + file, Files::Read(Application::ContentFolder() + "/" + file));
    // The folder is set before the relaunch, so that the engine starts on it. The roots are then
    // built again for the new run.
    options.contentFolder = content.Path();
    Relaunch();
    BuildRoots();
    Ref<LevelLoaderFromJson> builder = MakeBuilder(1, false);
    EXPECT_TRUE(TakeError("[ERROR]: Failed To Load Level1.json!"));
    EXPECT_FALSE(builder->levelData);
    EXPECT_EQ(levelRoot->GetTransform().ChildCount(), 2);
    // The 45 degrees come from the parent, so the root itself was not turned.
    ExpectNear(levelRoot->GetTransform().EulerAngles(), {0, 45, 0});
}

TEST_F(LevelLoaderFromJsonTest, ALevelSceneWrittenAsDataBuildsItselfAsItComesToLife) {
    LevelData record;
    LevelPieces road;
    road.pieceName = "Straight_1(PivotFix)";
    road.parentName = "Road";
    road.isNewPivot = true;
    road.localScale = Vec3(1);
    EnvironmentPieces rock;
    rock.pieceName = "Rock1";
    rock.parentName = "EnvironmentRoot";
    rock.localScale = Vec3(1);
    record.levelPieces = {road};
    record.environmentPieces = {rock};
    ShipLevels({{"Level5.json", ToJson(record)}});
    // Bundle and level number must be ready before Build, since the builder in the scene does its
    // work during that call.
    levels = Bundle::Open(LevelsPath());
    LevelLoaderFromJson::LevelId() = 5;
    SceneObject& scene = Build(R"json({"name": "LevelScene", "children": [
        {"name": "LevelRoot", "children": [{"name": "Road"}]}, {"name": "EnvironmentRoot"},
        {"name": "Builder", "components": {"LevelLoaderFromJson": {
            "levelRootObject": "LevelRoot", "environmentRoot": "EnvironmentRoot",
            "newSceneObjects": [{"name": "Straight_1(PivotFix)", "children": [{"name": "Tip"}]}],
            "environmentObjects": [{"name": "Rock1", "components": {"MeshRenderer": {}}}]}}}]})json");
    // The fixture has a LevelRoot of its own as well. Finding the road below this scene shows that
    // the builder used the root beside it, and Tip shows that a template's children come along.
    EXPECT_TRUE(scene.FindChild("LevelRoot/Road/Straight_1(PivotFix)/Tip"));
    Ref<SceneObject> built = scene.FindChild("EnvironmentRoot/Rock1");
    ASSERT_TRUE(built);
    // The template does not ask for static; the builder makes environment pieces so.
    EXPECT_TRUE(built->IsStatic());
}

}  // namespace
}  // namespace dustline
