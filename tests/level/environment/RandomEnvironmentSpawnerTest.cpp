/*
 * Checks that a spawner rebuilds saved decor from Env.json by matching names: its own name finds
 * its pose, a piece's name finds the template, and a parent's name decides whether the piece is
 * hung below it. The file has to be written before the frame in which the spawner builds.
 */
#include "level/environment/RandomEnvironmentSpawner.h"

#include "engine/core/Application.h"
#include "engine/core/Json.h"
#include "engine/physics/Collider.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

using RandomEnvironmentSpawnerTest = EngineTest;

Ref<RandomEnvironmentSpawner> MakeSpawner(std::string name) {
    SceneObject& object = SceneObject::Create(std::move(name));
    Ref<RandomEnvironmentSpawner> spawner = object.Add<RandomEnvironmentSpawner>();
    // The templates are set after Add has returned, so building has to wait for a later frame;
    // callers run one before they look at the children. Chip has a collider of its own, to tell
    // the piece from what lies below it.
    spawner->envPieceList = {Template::FromJson(Json::Parse(R"json({"name": "Rock1", "static": true, "components": {
            "BoxCollider": {}}, "children": [{"name": "Chip", "components": {"BoxCollider": {}}}]})json")),
                             Template::FromJson(Json::Parse(R"json({"name": "GroundNew"})json"))};
    return spawner;
}

TEST_F(RandomEnvironmentSpawnerTest, RebuildsTheSavedDecorBelowItself) {
    LevelData record;
    EnvironmentPieces root, rock, ground;
    root.pieceName = "EnvironmentRoot";
    root.pieceLocalPosition = {0, -5, 0};
    rock.pieceName = "Rock1";
    rock.parentName = "EnvironmentRoot";
    rock.parentPosition = {0, -5, 0};  // as captured: the root's own place
    rock.pieceLocalPosition = {3, 0, 0};
    ground.pieceName = "GroundNew";
    ground.parentName = "EnvironmentRoot";
    ground.parentPosition = {0, -5, 0};
    record.environmentPieces = {root, rock, ground};
    record.levelPieces.resize(3);  // ignored
    WriteLevelFile(Application::DataFolder() + "/Env.json", record);

    Ref<RandomEnvironmentSpawner> spawner = MakeSpawner("EnvironmentRoot");
    RunFrames(1);
    Transform& own = spawner->GetTransform();
    ExpectNear(own.LocalPosition(), {0, -5, 0});
    ASSERT_EQ(own.ChildCount(), 2);  // the ground stays here
    SceneObject& built = own.Child(0).Owner();
    // The rock's local place under the root: y stays at -5. Adding the captured parent position
    // once more would give -10.
    ExpectNear(built.GetTransform().Position(), {3, -5, 0});
    // The template says static, yet the built piece is not. Only the collider on the piece itself
    // is switched off; the one on its child stays on.
    EXPECT_FALSE(built.IsStatic());
    EXPECT_FALSE(built.Get<Collider>()->Enabled());
    EXPECT_TRUE(built.FindChild("Chip")->Get<Collider>()->Enabled());

    // Another name keeps its pose and finds no parent of that name.
    Ref<RandomEnvironmentSpawner> other = MakeSpawner("Decor");
    RunFrames(1);
    ExpectNear(other->GetTransform().LocalPosition(), {0, 0, 0});
    EXPECT_EQ(other->GetTransform().ChildCount(), 0);
}

TEST_F(RandomEnvironmentSpawnerTest, WithoutTheFileNothingIsBuilt) {
    Ref<RandomEnvironmentSpawner> spawner = MakeSpawner("EnvironmentRoot");
    RunFrames(1);
    // The missing file is reported as an error that names it, and the frame still runs to its end.
    // This needs a data folder without the Env.json of the test above.
    EXPECT_TRUE(TakeError("Env.json"));
    EXPECT_EQ(spawner->GetTransform().ChildCount(), 0);
}

}  // namespace
}  // namespace dustline
