#include <gtest/gtest.h>

#include <set>

#include "driving/run/VehicleExplosion.h"
#include "engine/assets/Assets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "frame/events/GameEvent.h"
#include "frame/player/PlayerModel.h"
#include "frame/run/GameModel.h"
#include "frame/scenes/SceneModel.h"
#include "frame/vehicle/VehicleModel.h"
#include "level/rebuild/Rebuild.h"
#include "level/record/LevelData.h"
#include "mvc/Context.h"
#include "mvc/ContextRoot.h"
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

/// The models that the main context shares with an environment's, and with the lines' views.
class WorldsTestContext final : public Context {
public:
    using Context::Context;

protected:
    void MapBindings() override {
        BindShared<IGameModel, GameModel>();
        BindShared<ISceneModel, SceneModel>();
        BindShared<IPlayerModel, PlayerModel>();
        BindShared<IVehicleModel, VehicleModel>();
    }
};
class WorldsTestBootstrap final : public Bootstrap<WorldsTestContext> {};
const Registered<WorldsTestBootstrap> kWorldsTestBootstrap;

/// The road theme on a piece's renderers, or null where they differ.
std::shared_ptr<Texture> ThemeOf(SceneObject& piece) {
    std::shared_ptr<Texture> theme;
    for (const Ref<Renderer>& renderer : piece.GetAllInChildren<Renderer>()) {
        const std::shared_ptr<Material>& material = renderer->GetMaterial();
        std::shared_ptr<Texture> texture = material ? material->GetTexture("_MainTex") : nullptr;
        if (!texture || (theme && texture != theme)) return nullptr;
        theme = texture;
    }
    return theme;
}

TEST_P(WorldsTest, DressesEachLevelLaidInItInItsRoadThemeAndMountains) {
    const std::string id = GetParam();
    const std::string name = id.substr(id.find(':') + 1);
    const std::string mountains = name == "Desert" ? "" : name;
    ASSERT_FALSE(Assets::ReadFile(id + ".scene.json").empty());
    const auto road = Assets::Load<Texture>("items:Road/Themes/" + name);
    const auto startMountain = Assets::Load<Mesh>("items:Props/Meshes/StartMountain" + mountains);
    const auto finishMountain = Assets::Load<Mesh>("items:Props/Meshes/FinishMountain" + mountains);
    ASSERT_NE(startMountain, Assets::Load<Mesh>("items:Props/Meshes/FinishMountain" + mountains));

    // A level in the desert's colours, as the builder lays it: its lines and a piece of road.
    auto lay = [] {
        std::vector<Ref<SceneObject>> level;
        for (const char* part : {"items:Props/StartLine", "items:Props/FinishLine", "items:Road/BridgeNormal"})
            level.emplace_back(&Instantiate(*Assets::Load<Template>(part)));
        return level;
    };
    auto expectDressed = [&](const std::vector<Ref<SceneObject>>& level) {
        EXPECT_EQ(level[0]->FindChild("BaslangicDagi")->Get<MeshRenderer>()->mesh, startMountain);
        EXPECT_EQ(level[1]->FindChild("BitisDagi")->Get<MeshRenderer>()->mesh, finishMountain);
        for (const char* slab : {"Slab", "Approach"})
            EXPECT_EQ(level[0]->FindChild(slab)->Get<Renderer>()->GetMaterial()->GetTexture("_MainTex"), road);
        EXPECT_EQ(ThemeOf(*level[2]), road) << "the road and its bridge";
    };
    Build(R"({"name": "Main", "components": {"WorldsTestBootstrap": {}}})");
    const std::vector<Ref<SceneObject>> first = lay();
    Scenes::Load(name, LoadMode::Additive);
    RunFrames(3);
    const Ref<SceneObject> world = Scenes::Find(name);
    ASSERT_TRUE(world && world->Get<ContextRoot>());
    expectDressed(first);

    // The next level in the same world comes while the world stays; its start dresses it.
    for (const Ref<SceneObject>& part : first) DestroyNow(part);
    const std::vector<Ref<SceneObject>> next = lay();
    if (!mountains.empty()) {
        EXPECT_NE(next[0]->FindChild("BaslangicDagi")->Get<MeshRenderer>()->mesh, startMountain) << "laid anew";
    }
    world->Get<ContextRoot>()->GetContext()->GetDispatcher().Dispatch(GameEvent::StartLevel);
    expectDressed(next);
}

TEST_P(WorldsTest, HidesItsSceneryWhereALevelsRoadRunsAndShowsItForTheNext) {
    const std::string id = GetParam();
    const std::string name = id.substr(id.find(':') + 1);
    ASSERT_FALSE(Assets::ReadFile(id + ".scene.json").empty());
    Build(R"({"name": "Main", "components": {"WorldsTestBootstrap": {}}})");
    Scenes::Load(name, LoadMode::Additive);
    RunFrames(3);
    const Ref<SceneObject> world = Scenes::Find(name);
    ASSERT_TRUE(world && world->Get<ContextRoot>());
    // The tallest of the world's rocks that stands across the height of the roads.
    Ref<SceneObject> rock;
    float tallest = 0;
    for (Transform* child : world->GetTransform().Children()) {
        const Ref<MeshRenderer> renderer = child->Owner().Get<MeshRenderer>();
        if (!renderer) continue;
        const Bounds bounds = renderer->WorldBounds();
        if (bounds.min.y < -5 && bounds.max.y > 10 && std::max(bounds.Size().x, bounds.Size().z) < 600 &&
            bounds.Size().y > tallest) {
            tallest = bounds.Size().y;
            rock = Ref<SceneObject>(&child->Owner());
        }
    }
    ASSERT_TRUE(rock) << "no rock rises past the roads";
    const Vec3 at = rock->GetTransform().Position();

    // A level whose road runs through the rock: the rock goes for it, and only what stands in the way goes.
    auto lay = [](Vec3 where) {
        SceneObject& piece = Instantiate(*Assets::Load<Template>("items:Road/StraightNormal"));
        piece.GetTransform().SetPosition(where);
        return Ref<SceneObject>(&piece);
    };
    auto start = [&] { world->Get<ContextRoot>()->GetContext()->GetDispatcher().Dispatch(GameEvent::StartLevel); };
    Ref<SceneObject> piece = lay(Vec3(at.x, 0, at.z - 10));
    start();
    EXPECT_FALSE(rock->ActiveSelf());
    int shown = 0;
    for (Transform* child : world->GetTransform().Children()) shown += child->Owner().ActiveSelf();
    EXPECT_GT(shown, int(world->GetTransform().Children().size()) * 3 / 4);
    EXPECT_TRUE(Scenes::Find("FailPlane")->ActiveSelf());

    // The next level lies elsewhere: the rock is back.
    DestroyNow(piece);
    piece = lay(Vec3(0));
    start();
    EXPECT_TRUE(rock->ActiveSelf());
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
