#include "level/markers/Markers.h"

#include "support/EngineTest.h"

namespace dustline {
namespace {

struct Recorded : MarkerCanvas {
    struct Segment {
        Vec3 from, to;
        Color color;
    };
    std::vector<Segment> lines;
    void Line(Vec3 from, Vec3 to, Color color) override { lines.push_back({from, to, color}); }
};

using MarkersTest = EngineTest;

TEST_F(MarkersTest, MarkersDrawTheirShapesOnlyWhenAsked) {
    Build(R"json({"name": "Connection", "position": [1, 0, 0], "rotation": [0, 90, 0], "components": {
        "RoadConnectionGizmo": {"arrowHeadAngle": 0, "arrowHeadLength": 2}}})json");
    Build(R"json({"name": "Finish", "components": {"FinishPointGizmo": {}}})json");
    Build(R"json({"name": "Ramp", "components": {"RampGizmo": {"size": 0}}})json");
    RunFrames(1);
    Recorded canvas;
    DrawMarkers(canvas);
    // A shaft along +x and both head rays straight back along it.
    ASSERT_GE(canvas.lines.size(), 3u);
    ExpectNear(canvas.lines[0].to, {3, 0, 0});
    for (int i : {1, 2}) {
        ExpectNear(canvas.lines[i].from, {3, 0, 0});
        ExpectNear(canvas.lines[i].to, {1, 0, 0});
    }
    // Twelve edges of a flat red box, four of them collapsed, then a sphere of no size.
    ASSERT_EQ(canvas.lines.size(), 3u + 12u + 72u);
    EXPECT_EQ(canvas.lines[3].color, kRed);
    ExpectNear(canvas.lines[3].from, {-2, 0, -1});
    for (std::size_t i = 15; i < canvas.lines.size(); ++i) ExpectNear(canvas.lines[i].from, {0, 0, 0});
}

TEST_F(MarkersTest, TheStartArrowSitsBackAlongTheWorldsZ) {
    Build(R"json({"name": "Start", "position": [0, 0, 10], "rotation": [0, 90, 0], "components": {
        "StartPointGizmo": {}}})json");
    Recorded canvas;
    DrawMarkers(canvas);
    ASSERT_EQ(canvas.lines.size(), 14u);
    ExpectNear(canvas.lines[12].from, {1, 0, 9.6f});
    // 30 degrees either side of backwards, 1.4 m long.
    ExpectNear(canvas.lines[12].to - canvas.lines[12].from, FromEuler({0, 90 + 210, 0}) * kForward * 1.4f);
    EXPECT_EQ(canvas.lines[12].color, kGreen);
}

}  // namespace
}  // namespace dustline
