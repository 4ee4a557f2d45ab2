/*
 * Runs the levelMap recipe on the project's assets folder and checks the markers, the dots between
 * them and the bounds of the map mesh in its output.
 */
#include <gtest/gtest.h>

#include <map>

#include "bake/Recipe.h"
#include "engine/core/Json.h"

namespace dustline::bake {
namespace {

// Drops z, so heights and distances are measured in the plane of the map.
Vec2 At(const Json& object) { return Vec2(object["position"].AsVec3()); }

TEST(LevelMapRecipeTest, AHundredMarkersRiseAlongTheRouteWithDotsBetweenEachPairOnTheMap) {
    Output output(DUSTLINE_ASSETS_FOLDER);
    AllRecipes().at("levelMap")(output);
    const Json markers = Json::Parse(output.Files().at("route:Map/Markers.json"));
    const Json line = Json::Parse(output.Files().at("route:Map/RouteLine.json"));
    const Bounds map = DecodeGlb(output.Files().at("route:Map/Valley.glb")).ComputeBounds();

    const std::vector<Json>& levels = markers["children"].Items();
    ASSERT_EQ(levels.size(), 100u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i]["name"].AsText(), "Level_" + std::to_string(i + 1));
        if (i > 0) {
            EXPECT_GT(At(levels[i]).y, At(levels[i - 1]).y) << "the camera centres on child i - 1";
        }
    }

    std::map<int, int> dots;
    for (const Json& dot : line["children"].Items()) {
        const std::string name = dot["name"].AsText();
        // A dot is named after its level and its place in the stretch: "37_2" is the second dot of
        // level 37.
        const int level = std::stoi(name.substr(0, name.find('_')));
        // Also keeps the marker indices below within the list.
        ASSERT_TRUE(level >= 2 && level <= 100) << name;
        EXPECT_EQ(name, std::to_string(level) + "_" + std::to_string(++dots[level])) << "in order along a stretch";
        // A dot without the field counts as active and fails.
        EXPECT_FALSE(dot["active"].BoolOr(true)) << name;
        const Vec2 p = At(dot);
        // The stretch to level 2 joins markers 0 and 1, since the list counts from zero.
        for (int marker : {level - 2, level - 1}) {
            EXPECT_GT(glm::distance(p, At(levels[std::size_t(marker)])), 0.9f) << name << " lies on a marker";
        }
        EXPECT_TRUE(p.x > map.min.x + 1 && p.x < map.max.x - 1 && p.y > map.min.y && p.y < map.max.y) << name;
    }
    // A hundred markers leave 99 stretches, for levels 2 to 100.
    EXPECT_EQ(dots.size(), 99u) << "every stretch has dots";
    for (const auto& [level, count] : dots) EXPECT_GE(count, 2) << level;
}

}  // namespace
}  // namespace dustline::bake
