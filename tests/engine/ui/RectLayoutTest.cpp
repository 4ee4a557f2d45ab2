/*
 * Checks where interface rectangles land on the screen: under a scaled canvas, turned and shrunk
 * about a pivot, and placed by column and grid groups. Each test sets a screen size, builds a
 * scene from JSON, calls Ui::Layout() and compares the results in pixels, with y growing upwards
 * from the bottom edge. Rectangles are read only after that call, so a change to the screen or to
 * an active flag is followed by another Ui::Layout() before the next check.
 */
#include "engine/ui/RectLayout.h"

#include "engine/core/Application.h"
#include "engine/ui/Ui.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

class RectLayoutTest : public EngineTest {
protected:
    static RectLayout& Layout(SceneObject& root, std::string_view path) {
        return *root.FindChild(path)->Get<RectLayout>();
    }

    // Allows a hundredth of a pixel because scaled edges are fractions, and adds the object's name
    // so that a failure tells which rectangle moved.
    static void ExpectRect(const RectLayout& layout, Rect expected) {
        const Rect rect = layout.ScreenRect();
        EXPECT_NEAR(rect.min.x, expected.min.x, 0.01f) << layout.Name();
        EXPECT_NEAR(rect.min.y, expected.min.y, 0.01f) << layout.Name();
        EXPECT_NEAR(rect.max.x, expected.max.x, 0.01f) << layout.Name();
        EXPECT_NEAR(rect.max.y, expected.max.y, 0.01f) << layout.Name();
    }
};

// A pinned corner button, a bar stretched along the bottom and a centred panel, on a canvas scaled from 1280x720
// halfway between width and height.
constexpr std::string_view kHud = R"({
  "name": "Hud",
  "components": {"Canvas": {}, "CanvasScaler": {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}},
  "children": [
    {"name": "Pause", "components": {
      "RectLayout": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-20, -20],
                     "sizeDelta": [100, 50]},
      "Image": {}}},
    {"name": "Bar", "components": {
      "RectLayout": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 10],
                     "sizeDelta": [-40, 60]},
      "Image": {}},
     "children": [
       {"name": "Fill", "components": {
         "RectLayout": {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]}, "Image": {}}}]},
    {"name": "Panel", "components": {"RectLayout": {"sizeDelta": [400, 300]}, "Image": {}}},
    {"name": "Plain", "children": [{"name": "Shade", "components": {
      "RectLayout": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "Image": {}}}]}
  ]
})";

TEST_F(RectLayoutTest, AnchoredRectanglesHoldFromFourByThreeToTwentyOneByNine) {
    SceneObject& hud = Build(kHud);
    for (const Vec2& screen : {Vec2(1280, 720), Vec2(1024, 768), Vec2(2520, 1080)}) {
        Application::SetScreenSize(screen);
        Ui::Layout();
        // The first size gives 1. For 1024x768 the ratios are 0.8 and about 1.067, which gives
        // about 0.924.
        const float scale = std::sqrt(screen.x / 1280 * screen.y / 720);  // the geometric mean of the two ratios
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        ExpectRect(Layout(hud, "Pause"), {screen - Vec2(120, 70) * scale, screen - Vec2(20, 20) * scale});
        ExpectRect(Layout(hud, "Bar"), {Vec2(20, 10) * scale, Vec2(screen.x - 20 * scale, 70 * scale)});
        // The bar is screen.x - 40 * scale wide and starts at 20 * scale, so at half its width the
        // margins cancel and the fill ends at the middle of the screen.
        ExpectRect(Layout(hud, "Bar/Fill"), {Vec2(20, 10) * scale, Vec2(screen.x / 2, 70 * scale)});
        ExpectRect(Layout(hud, "Panel"),
                   {screen / 2.0f - Vec2(200, 150) * scale, screen / 2.0f + Vec2(200, 150) * scale});
        ExpectRect(Layout(hud, "Plain/Shade"), {Vec2(0), screen});  // through an object without a rectangle
    }
}

TEST_F(RectLayoutTest, RotationAndScaleTurnTheRectangleAboutItsPivot) {
    Application::SetScreenSize({1280, 720});
    SceneObject& hud = Build(kHud);
    RectLayout& panel = Layout(hud, "Panel");
    panel.GetTransform().SetLocalEulerAngles({0, 0, 90});
    panel.GetTransform().SetLocalScale(Vec3(0.5f));
    Ui::Layout();
    // 400x300 at half scale is 200x150, and the quarter turn swaps the sides: 150 wide and 200
    // high about the centre (640, 360).
    ExpectRect(panel, {Vec2(640 - 75, 360 - 100), Vec2(640 + 75, 360 + 100)});
    Vec2 local;
    ASSERT_TRUE(panel.ScreenToLocal({640 + 75, 360}, local));
    // Undoing the turn takes the offset (75, 0) from the pivot to (0, -75), and undoing the scale
    // of 0.5 doubles that to -150, half of the unscaled height.
    EXPECT_NEAR(local.y, -150, 0.01f);  // the panel's bottom edge lies to the right after a quarter turn
    // 95 pixels lies within the half height of 100 but beyond the half width of 75. If the
    // rotation were ignored, both answers would be the other way round.
    EXPECT_TRUE(panel.ContainsScreenPoint({640, 360 + 95}));
    EXPECT_FALSE(panel.ContainsScreenPoint({640 + 95, 360}));
}

TEST_F(RectLayoutTest, LayoutGroupsPlaceTheirActiveChildren) {
    Application::SetScreenSize({1280, 720});
    SceneObject& root = Build(R"({
      "name": "Canvas", "components": {"Canvas": {}},
      "children": [
        {"name": "Column", "components": {
           "RectLayout": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [200, 100]},
           "VerticalLayout": {"spacing": 10, "padding": [5, 5, 20, 0], "childAlignment": "UpperCenter"},
           "ContentSizeFitter": {"verticalFit": "PreferredSize"}},
         "children": [
           {"name": "A", "components": {"RectLayout": {"sizeDelta": [100, 30]}}},
           {"name": "Hidden", "active": false, "components": {"RectLayout": {"sizeDelta": [100, 500]}}},
           {"name": "B", "components": {"RectLayout": {"sizeDelta": [50, 40]}}}]},
        {"name": "Grid", "components": {
           "RectLayout": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [300, 300]},
           "GridLayout": {"cellSize": [60, 40], "spacing": [10, 5], "constraint": "FixedColumnCount",
                          "constraintCount": 2}},
         "children": [
           {"name": "G0", "components": {"RectLayout": {}}}, {"name": "G1", "components": {"RectLayout": {}}},
           {"name": "G2", "components": {"RectLayout": {}}}]}
      ]})");
    Ui::Layout();
    // The column: 20 of padding on top, then A, 10 apart from B, and the column shrinks to fit them.
    ExpectRect(Layout(root, "Column/A"), {{50, 720 - 50}, {150, 720 - 20}});
    ExpectRect(Layout(root, "Column/B"), {{75, 720 - 100}, {125, 720 - 60}});
    EXPECT_NEAR(Layout(root, "Column").Size().y, 100, 0.01f);

    root.FindChild("Column/Hidden")->SetActive(true);
    Ui::Layout();
    // The child now active stands between A and B and brings its own height and one more gap: 20 +
    // 30 + 10 + 500 + 10 + 40 = 610.
    EXPECT_NEAR(Layout(root, "Column").Size().y, 610, 0.01f);

    // The grid fills rows of two from its upper left.
    ExpectRect(Layout(root, "Grid/G0"), {{0, 260}, {60, 300}});
    ExpectRect(Layout(root, "Grid/G1"), {{70, 260}, {130, 300}});
    // The third child starts the second row, whose top is at 300 - 40 - 5 = 255.
    ExpectRect(Layout(root, "Grid/G2"), {{0, 215}, {60, 255}});
}

}  // namespace
}  // namespace dustline
