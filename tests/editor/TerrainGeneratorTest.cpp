/*
 * Tests the terrain generator inside the loaded editor scene, from the text typed into its fields
 * to the heights and paint weights stored in the Terrain beside it. Open fetches both components
 * from the same object, and Range condenses the heightmap to its lowest and highest value. The
 * hill test runs the generator several times on one terrain, so its later checks build on the
 * heights and field texts left by the earlier ones.
 */
#include "editor/TerrainGenerator.h"

#include "engine/core/Log.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/InputField.h"
#include "level/terrain/Terrain.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

class TerrainGeneratorTest : public EngineTest {
protected:
    void Open() {
        // No level of the project's own is loaded at start.
        if (!Preferences::HasKey("LastLevel")) Preferences::SetString("LastLevel", "LevelNone");
        Scenes::Load("levelEditor");
        // The instance appears some time after the load is requested, so the test runs frames
        // until it is there and gives up at the limit.
        ASSERT_TRUE(RunUntil([] { return bool(TerrainGenerator::Instance()); }, 5));
        RunFrames(1);
        generator = TerrainGenerator::Instance();
        terrain = generator->Owner().Get<Terrain>();
        ASSERT_TRUE(terrain);
    }

    // Starts with the bounds the wrong way round, so the first height read replaces both.
    std::pair<float, float> Range() const {
        float low = 1e9f, high = -1e9f;
        for (int x = 0; x < terrain->heightmapWidth; ++x)
            for (int z = 0; z < terrain->heightmapHeight; ++z) {
                low = std::min(low, terrain->Height(x, z));
                high = std::max(high, terrain->Height(x, z));
            }
        return {low, high};
    }

    Ref<TerrainGenerator> generator;
    Ref<Terrain> terrain;
};

TEST_F(TerrainGeneratorTest, HillsLieBetweenTheLowestAndHighestHeights) {
    Open();
    // Typed heights are divided by half the heightmap's height before they are stored. With a
    // heightmap height of 200, for example, 1 and 20 would become 0.01 and 0.2.
    const float half = float(terrain->heightmapHeight) * 0.5f;
    generator->minHillHeightInput->SetText("1");
    generator->maxHillHeightInput->SetText("20");
    generator->tileSizeInput->SetText("8");
    generator->GetValuesFromInputFieldAndGenerate();
    auto [low, high] = Range();
    EXPECT_GE(low, 1 / half - 1e-4f);
    EXPECT_LE(high, 20 / half + 1e-4f);
    EXPECT_GT(high - low, 5 / half);  // hills, not a plain
    // Without a tile size the noise stands still: one height everywhere.
    generator->tileSizeInput->SetText("0");
    generator->GetValuesFromInputFieldAndGenerate();
    std::tie(low, high) = Range();
    EXPECT_FLOAT_EQ(low, high);

    // An empty field changes nothing; a word stops before any height changes.
    generator->tileSizeInput->SetText("");
    generator->GetValuesFromInputFieldAndGenerate();
    // The field is empty now, so the 0 from the run before stays in force.
    EXPECT_FLOAT_EQ(generator->tileSize, 0);
    generator->tileSizeInput->SetText("8");
    generator->minHillHeightInput->SetText("low");
    EXPECT_THROW(generator->GetValuesFromInputFieldAndGenerate(), Error);
    // high still holds the level of the flat run, so an equal maximum shows that the failed call
    // left it alone.
    EXPECT_FLOAT_EQ(Range().second, high);
}

TEST_F(TerrainGeneratorTest, PaintFollowsTheSlope) {
    Open();
    generator->Splat();  // flat: all level ground
    // Samples along the diagonal, including the first and last corner, where a slope has no
    // neighbours on one side.
    for (int x : {0, 17, terrain->alphamapWidth - 1}) {
        EXPECT_FLOAT_EQ(terrain->Alpha(x, x, 0), 0);
        EXPECT_FLOAT_EQ(terrain->Alpha(x, x, 1), 1);
    }
    // Heights rise evenly from 0 at the first x to 1 at the last and do not change along z. The
    // slope is therefore the same across the terrain, and the steepness at the centre can stand
    // for the sample at (40, 40). The index puts x first: a step in x skips heightmapHeight
    // entries.
    std::vector<float> ramp(std::size_t(terrain->heightmapWidth * terrain->heightmapHeight));
    for (int x = 0; x < terrain->heightmapWidth; ++x)
        for (int z = 0; z < terrain->heightmapHeight; ++z)
            ramp[std::size_t(x * terrain->heightmapHeight + z)] = float(x) / float(terrain->heightmapWidth - 1);
    terrain->SetHeights(0, 0, terrain->heightmapWidth, terrain->heightmapHeight, ramp);
    generator->Splat();
    // Steepness comes in degrees, and dividing by 90 makes it a weight: 45 degrees would give 0.5
    // to layer 0 and the other 0.5 to layer 1.
    const float slope = terrain->GetSteepness(0.5f, 0.5f) / 90;
    EXPECT_GT(slope, 0);
    EXPECT_NEAR(terrain->Alpha(40, 40, 0), slope, 1e-4f);
    EXPECT_NEAR(terrain->Alpha(40, 40, 1), 1 - slope, 1e-4f);
    AssignSplatMap::PaintTerrain(*terrain);
    float total = 0;
    for (int layer = 0; layer < Terrain::kLayers; ++layer) total += terrain->Alpha(20, 30, layer);
    // The weights of one sample share a total of 1, however the paint is split between the layers.
    EXPECT_NEAR(total, 1, 1e-4f);
}

TEST_F(TerrainGeneratorTest, ASecondOneInTheEditorTakesItselfAway) {
    Open();
    Build(R"({"name": "SecondTerrain", "components": {"Terrain": {}, "TerrainGenerator": {}}})");
    // Gives the newcomer time to start and to be removed before the scene is searched.
    RunFrames(2);
    EXPECT_FALSE(Scenes::Find("SecondTerrain"));
    EXPECT_EQ(TerrainGenerator::Instance(), generator);
}

}  // namespace
}  // namespace dustline
