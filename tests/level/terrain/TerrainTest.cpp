#include "level/terrain/Terrain.h"

#include "engine/core/Log.h"
#include "engine/geometry/Mesh.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

using TerrainTest = EngineTest;

TEST_F(TerrainTest, TheGroundDrawnAndFeltFollowsTheHeights) {
    SceneObject& object = Build(R"({"name": "Ground", "position": [-50, 2, -50],
        "components": {"MeshRenderer": {}, "MeshCollider": {},
                       "Terrain": {"heightmapWidth": 11, "heightmapHeight": 11, "size": [100, 40, 100]}}})");
    Terrain& terrain = *object.Get<Terrain>();
    // A ramp along x, written as a block that runs past the grid's far side.
    std::vector<float> ramp(12 * 11);
    for (int x = 0; x < 12; ++x)
        for (int z = 0; z < 11; ++z) ramp[std::size_t(x * 11 + z)] = float(x) / 10;
    terrain.SetHeights(0, 0, 12, 11, ramp);
    EXPECT_FLOAT_EQ(terrain.Height(10, 3), 1);
    EXPECT_NEAR(terrain.SampleHeight(Vec3(-25, 0, 7)), 2 + 0.25f * 40, 1e-3f);
    EXPECT_NEAR(terrain.GetSteepness(0.5f, 0.5f), 21.8f, 0.1f);  // 40 m over 100 m
    RunFrames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{Vec3(25, 100, 0), Vec3(0, -1, 0)}, 500, hit));
    EXPECT_NEAR(hit.point.y, 2 + 0.75f * 40, 1e-2f);
    EXPECT_EQ(terrain.GetMesh()->Data().positions.size(), 121u);
    // Its faces look up, at the sky and the editor's camera, which draws front faces alone.
    const MeshData& mesh = terrain.GetMesh()->Data();
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                   c = mesh.positions[mesh.indices[i + 2]];
        ASSERT_GT(glm::cross(b - a, c - a).y, 0) << "triangle " << i / 3;
    }
    EXPECT_GT(mesh.normals[60].y, 0.5f);
    EXPECT_THROW(terrain.SetHeights(0, 0, 5, 5, std::vector<float>(3)), Error);
}

}  // namespace
}  // namespace dustline
