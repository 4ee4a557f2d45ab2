#include <gtest/gtest.h>

#include "driving/run/VehicleExplosion.h"
#include "engine/assets/Assets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scenes.h"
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

}  // namespace
}  // namespace dustline
