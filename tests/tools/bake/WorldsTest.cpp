#include <gtest/gtest.h>

#include <set>

#include "driving/run/VehicleExplosion.h"
#include "engine/assets/Assets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "level/rebuild/Rebuild.h"
#include "level/record/LevelData.h"
#include "support/EngineTest.h"

// The environment scenes that a level names: each must load, hold its fail plane, and have ground beneath it for a
// falling car to land on.
namespace dustline {
namespace {

class WorldsTest : public EngineTest, public testing::WithParamInterface<const char*> {};

TEST_P(WorldsTest, LoadsWithItsFailPlaneAboveGround) {
    const std::string id = GetParam();
    const std::string name = id.substr(id.find(':') + 1);
    ASSERT_FALSE(Assets::ReadFile(id + ".scene.json").empty());
    ASSERT_TRUE(Scenes::CanLoad(name)) << id;
    Scenes::Load(name);
    RunFrames(3);
    // Alone, without a level around it, the environment's context has no game to serve.
    TakeError("nothing is bound");
    ASSERT_TRUE(Scenes::Named(name)) << id;

    Ref<SceneObject> plane = Scenes::Find("FailPlane");
    ASSERT_TRUE(plane) << id;
    EXPECT_TRUE(plane->Get<FailPlane>());
    Ref<BoxCollider> trigger = plane->Get<BoxCollider>();
    ASSERT_TRUE(trigger);
    EXPECT_TRUE(trigger->IsTrigger());
    const Vec3 at = plane->GetTransform().Position();
    EXPECT_LT(at.y, -20) << "the fail plane lies well below the roads";

    // Ground lies beneath the plane, near the roads and far out.
    for (Vec3 from : {Vec3(0, at.y, 0), Vec3(120, at.y, -90), Vec3(-150, at.y, 140)}) {
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast(Ray{from, -kUp}, 40, hit))
            << id << " has no ground below " << from.x << ", " << from.z;
    }
}

INSTANTIATE_TEST_SUITE_P(Environments, WorldsTest,
                         testing::Values("desert:Desert", "canyon:Canyon", "alpine:Alpine", "coast:Coast"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             const std::string id = info.param;
                             return id.substr(id.find(':') + 1);
                         });

using DecorTest = EngineTest;

std::vector<TemplatePtr> EnvironmentList() {
    std::vector<TemplatePtr> list;
    const Json ids = Json::Parse(Assets::ReadFile("items:Lists/Environment.list.json"));
    for (const Json& id : ids.Items()) list.push_back(Assets::Load<Template>(id.AsText()));
    return list;
}

// The editor's presets are rebuilt from the decor list by name: every piece must find its template.
TEST_F(DecorTest, EveryPresetRebuildsWhole) {
    const std::vector<TemplatePtr> decor = EnvironmentList();
    const std::vector<std::string> presets = Assets::List("Environments/", ".json");
    ASSERT_GE(presets.size(), 4u);
    for (const std::string& id : presets) {
        const LevelData record = ParseLevelData(*Assets::ReadText(id), id);
        SceneObject& root = Build(R"({"name": "EnvironmentRoot"})");
        const RebuildResult built = Rebuild(record, nullptr, &root, {{}, {}, decor}, RebuildOptions::EditorLoad());
        EXPECT_EQ(built.environmentPieces.size(), record.environmentPieces.size() - 1) << id;
        Destroy(Ref<SceneObject>(&root));
        RunFrames();
    }
}

// A saved valley set comes back from its record: its group and each part are decor that the list names.
TEST_F(DecorTest, TheValleySetsPartsAreDecorOfTheList) {
    std::set<std::string> names;
    for (const TemplatePtr& t : EnvironmentList()) names.insert(t->Name());
    const TemplatePtr valley = Assets::Load<Template>("items:Editor/ValleySet");
    EXPECT_TRUE(names.contains(valley->Name()));
    EXPECT_FALSE(Assets::Load<Template>("items:Decor/ValleySet")->Root().GetTransform().ChildCount())
        << "the listed group is empty, or a rebuild would make its parts twice";
    int parts = 0;
    for (const Transform* child : valley->Root().GetTransform().Children()) {
        ++parts;
        EXPECT_TRUE(names.contains(child->Owner().Name())) << child->Owner().Name();
    }
    EXPECT_GT(parts, 10);
}

}  // namespace
}  // namespace dustline
