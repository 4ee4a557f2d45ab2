/*
 * Tests that a level handed over for a test play is built into live objects, and that the desert's
 * scenery is cleared away once that scene is loaded. The fixture plays the sending side: it
 * creates the LevelEditorCommand object with its templates and fills TestPlayRecord(), all before
 * a test builds kMain, whose Loader picks them up. What comes of it is read from the tree under
 * LevelRoot and from the loader's public fields.
 */
#include "level/test_play/LevelEditorLoader.h"

#include "driving/level/LevelView.h"
#include "engine/assets/Bundle.h"
#include "engine/core/Json.h"
#include "engine/scene/Scenes.h"
#include "level/record/CurrentLevelSaver.h"
#include "level/test_play/LevelEditorCommand.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

// Items and StaticObjects are the parents that the record's pieces ask for by name. The loader's
// references are given as names of objects in this same tree.
constexpr const char* kMain = R"json({"name": "Main", "children": [
    {"name": "LevelRoot", "children": [{"name": "Items"}, {"name": "StaticObjects"}]},
    {"name": "EnvironmentRoot"}, {"name": "Level", "components": {"LevelView": {}}},
    {"name": "Loader", "components": {"LevelEditorLoader": {
        "levelRootObject": "LevelRoot", "environmentRoot": "EnvironmentRoot", "levelV": "Level"}}}]})json";

class LevelEditorLoaderTest : public EngineTest {
protected:
    LevelEditorLoaderTest() {
        Ref<LevelEditorCommand> command = SceneObject::Create("LevelEditorCommand").Add<LevelEditorCommand>();
        // Two templates are called Coin, and the tag on the second tells their copies apart.
        // StartLine brings a StartPoint child, which the level view has to be given.
        for (const char* piece : {R"json({"name": "Coin"})json", R"json({"name": "Coin", "tag": "twin"})json",
                                  R"json({"name": "StartLine", "children": [{"name": "StartPoint"}]})json",
                                  R"json({"name": "FinishLine"})json", R"json({"name": "WoodenFence_1"})json"})
            command->sceneObjects.push_back(Template::FromJson(Json::Parse(piece)));
        auto entry = [](std::string name, std::string parent) {
            LevelPieces piece;
            piece.pieceName = std::move(name);
            piece.parentName = std::move(parent);
            return piece;
        };
        LevelData record;
        // The fence names FinishLine as its parent, which is itself a piece of this record and not
        // part of kMain.
        record.levelPieces = {entry("StartLine", "StaticObjects"), entry("FinishLine", "StaticObjects"),
                              entry("Coin", "Items"), entry("WoodenFence_1", "FinishLine")};
        // Replaces the whole record, so nothing an earlier test put there can remain.
        TestPlayRecord() = record;
    }
};

TEST_F(LevelEditorLoaderTest, BuildsTheHandedOverLevelWithEveryMatchingTemplate) {
    for (int load = 0; load < 2; ++load) {  // the hand-off is not used up
        SceneObject& main = Build(kMain);
        Ref<LevelEditorLoader> loader = main.FindChild("Loader")->Get<LevelEditorLoader>();
        RunFrames(1);
        // The record holds one Coin entry, but both templates of that name are laid, which makes
        // two.
        EXPECT_EQ(main.FindChild("LevelRoot/Items")->GetTransform().ChildCount(), 2);
        // The fence is not hung under the finish line, though its entry asks for that.
        EXPECT_EQ(main.FindChild("LevelRoot/StaticObjects/FinishLine")->GetTransform().ChildCount(), 0);
        ASSERT_EQ(loader->roadObjects.size(), 2u);  // the coins; not the lines
        EXPECT_EQ(loader->roadObjects[1]->Tag(), "twin");
        Ref<SceneObject> start = main.FindChild("LevelRoot/StaticObjects/StartLine/StartPoint");
        EXPECT_EQ(main.FindChild("Level")->Get<LevelView>()->StartPoint, start->Get<Transform>());
        EXPECT_TRUE(loader->levelData);
        // The tree must go before the next pass builds another one with the same names.
        DestroyNow(main);
    }
}

TEST_F(LevelEditorLoaderTest, WithoutTheHandOffObjectNothingIsBuilt) {
    // Only the object is removed, while the record stays filled. So it is the object's presence
    // that decides whether anything is built.
    DestroyNow(Scenes::Find("LevelEditorCommand"));
    SceneObject& main = Build(kMain);
    EXPECT_EQ(main.FindChild("LevelRoot/Items")->GetTransform().ChildCount(), 0);
    EXPECT_FALSE(main.FindChild("Loader")->Get<LevelEditorLoader>()->levelData);
}

TEST_F(LevelEditorLoaderTest, TheDesertsSceneryGoesOnceAndItsSunSkyAndContextStay) {
    Ref<LevelEditorLoader> loader = Build(kMain).GetInChildren<LevelEditorLoader>();
    RunFrames(3);  // without the desert nothing goes, and the loader keeps looking
    EXPECT_FALSE(loader->isEnvDestroyed);
    const std::shared_ptr<Bundle> bundle = Bundle::Named("desert");  // open while its scene loads
    ASSERT_TRUE(Scenes::CanLoad("Desert"));
    // Loaded additively, since replacing the open scene would take the loader away with it.
    Scenes::Load("Desert", LoadMode::Additive);
    RunFrames(3);
    EXPECT_TRUE(loader->isEnvDestroyed);
    const Scene* desert = nullptr;
    for (Scene* scene : Scenes::All()) {
        if (scene->Name() == "Desert") desert = scene;
    }
    ASSERT_TRUE(desert);
    std::vector<std::string> left;
    // The roots that stay must also have lost their children, so scenery parked under one of them
    // does not slip through. Of the names left, Desert is a root object that is called the same as
    // its scene.
    for (SceneObject* root : desert->Roots()) {
        left.push_back(root->Name());
        EXPECT_EQ(root->GetTransform().ChildCount(), 0u) << root->Name();
    }
    EXPECT_EQ(left, (std::vector<std::string>{"Sun", "Atmosphere", "Desert"}));
    // Alone here, without the game's main context, the desert's own context finds nothing bound.
    TakeError("needs IGameModel");
    TakeError("needs ISceneModel");
}

}  // namespace
}  // namespace dustline
