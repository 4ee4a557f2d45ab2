/*
 * Checks that a wide sprite is replaced by a row of tiles, about one for each metre of its world
 * width. Strips are built from JSON and inspected straight away without running a frame, so the
 * tiling must be done by the time Build returns. More widths go directly to TileCount.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "driving/effects/Decoration.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

using DecorationTest = EngineTest;

TEST_F(DecorationTest, ASpriteIsTiledOncePerMetreOfItsWidthRoundingHalvesToEven) {
    struct Case {
        float width;  // m in the world: a 2 m sprite scaled by half of it
        int tiles;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Widths of 0.5 and 0.2 would
    // round to 0, yet one tile is always kept.
    const Case cases[] = {{2.5f, 2}, {3.5f, 4}, {4.4f, 4}, {4.6f, 5}, {0.5f, 1}, {0.2f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // Doubled braces are literal braces to fmt, and the one placeholder is the x scale: a
        // width of 2.5 gives 1.25.
        SceneObject& strip = Build(fmt::format(R"({{"name": "Strip", "position": [10, 2, 0], "scale": [{}, 1, 1],
            "components": {{"SpriteRenderer": {{"size": [2, 1], "sortingOrder": 3}}, "RepeatSpriteBoundary": {{}}}}}})",
                                               c.width / 2));
        EXPECT_FALSE(strip.Get<SpriteRenderer>()->Enabled()) << "the tiles show in its place";
        const auto tiles = strip.GetTransform().Children();
        ASSERT_EQ(int(tiles.size()), c.tiles);
        // Every tile is the sprite at its own size, laid from the strip's place to the right, a sprite's width apart.
        std::vector<float> xs;
        for (const Transform* tile : tiles) {
            const Ref<SpriteRenderer> sprite = tile->Owner().Get<SpriteRenderer>();
            ASSERT_TRUE(sprite);
            EXPECT_TRUE(sprite->Enabled());
            EXPECT_EQ(sprite->sortingOrder, 3);
            // Still 2 m wide, so the tiles do not take on the strip's scale.
            EXPECT_NEAR(sprite->WorldBounds().Size().x, 2, 1e-4f);
            EXPECT_NEAR(tile->Position().y, 2, 1e-4f);
            xs.push_back(tile->Position().x);
        }
        // Sorted because the order of the children is not part of the rule. Four tiles must stand
        // at 10, 12, 14 and 16.
        std::sort(xs.begin(), xs.end());
        for (int i = 0; i < c.tiles; ++i) EXPECT_NEAR(xs[std::size_t(i)], 10 + 2 * float(i), 1e-3f);
        DestroyNow(Ref<SceneObject>(&strip));
    }
    for (const auto& [width, tiles] : {std::pair{1.5f, 2}, {6.5f, 6}, {-3.0f, 1}}) EXPECT_EQ(TileCount(width), tiles);
}

}  // namespace
}  // namespace dustline
