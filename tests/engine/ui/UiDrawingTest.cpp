/*
 * Renders whole frames of canvas content and samples single pixels to check fills, clipping, text
 * with its shadow, and particles. Each test builds a canvas from JSON, runs a frame and only then
 * reads the picture back, since the samples come from what that frame drew. Pixel positions count
 * from the lower left corner, like the layout coordinates, and the canvases have no scaler, so
 * numbers in the JSON can be compared directly with pixels.
 */
#include "engine/core/Application.h"
#include "engine/render/Capture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderLists.h"
#include "engine/ui/Label.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

using UiDrawingTest = EngineTest;

// The largest gap in any one colour channel, with alpha left out. Red against the backdrop #203040
// gives about 0.87, far above the tolerances used below.
float Difference(Color a, Color b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

TEST_F(UiDrawingTest, PanelsTextAndClippingReachTheScreen) {
    Build(R"({"name": "Canvas", "components": {"Canvas": {}}, "children": [
      {"name": "Back", "components": {"RectLayout": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                      "Image": {"color": "#203040"}}},
      {"name": "Bar", "components": {
         "RectLayout": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [100, 100],
                        "sizeDelta": [400, 100]},
         "Image": {"color": "#ff0000", "type": "Filled", "fillAmount": 0.25}}},
      {"name": "Window", "components": {
         "RectLayout": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [300, 200]},
         "RectMask": {}},
       "children": [{"name": "Overflow", "components": {
         "RectLayout": {"sizeDelta": [600, 400]}, "Image": {"color": "#00ff00"}}}]},
      {"name": "Title", "components": {
         "RectLayout": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [600, 120]},
         "Label": {"text": "██ مرحبا", "fontSize": 100, "alignment": "MiddleLeft", "color": "#ffffff",
                   "shadowColor": "#000000", "shadowOffset": [6, -6]}}}
    ]})");
    engine->RunFrame(true);
    const Picture frame = Capture::ReadFrame();
    const Color back = Color::Hex(0x203040);
    const Vec2 screen = Application::ScreenSize();
    // The samples below use layout units as pixel positions, which holds only while the frame is
    // as wide as the screen, so the test stops here otherwise.
    ASSERT_EQ(frame.width, static_cast<int>(screen.x));

    // A quarter of the bar's 400 units is 100, so the fill covers x from 100 to 200.
    EXPECT_LT(Difference(frame.At(150, 150), kRed), 0.05f);  // the filled quarter of the bar
    EXPECT_LT(Difference(frame.At(300, 150), back), 0.05f);  // beyond the fill
    const int right = frame.width - 1, top = frame.height - 1;
    EXPECT_LT(Difference(frame.At(right - 150, top - 100), kGreen), 0.05f);  // inside the window
    // The child is 600 wide and centred in a window of 300, so it would reach 450 from the right
    // edge. The mask cuts it at 300, and without it this pixel would be green.
    EXPECT_LT(Difference(frame.At(right - 350, top - 100), back), 0.05f);    // clipped off at its left edge
    // The line reads from the right, as its first letters are Arabic: the two full blocks that end it come out as one
    // white run of more than 100 pixels, to the right of the word.
    int run = 0, longest = 0, longestEnd = 0;
    // Any pixel that is not white resets the run, so the gaps in the word keep its strokes from
    // adding up. A run over x = 200 to 319 would leave longest = 120 and longestEnd = 319.
    for (int x = 0; x < 800; ++x) {
        run = Difference(frame.At(x, top / 2), kWhite) < 0.1f ? run + 1 : 0;
        if (run > longest) {
            longest = run;
            longestEnd = x;
        }
    }
    EXPECT_GT(longest, 100);
    EXPECT_GT(longestEnd - longest, 150);
    // The shadow is shifted 6 to the right, so 3 pixels past the last white one still lies within
    // it.
    EXPECT_LT(Difference(frame.At(longestEnd + 3, top / 2), kBlack), 0.05f);  // its shadow
}

TEST_F(UiDrawingTest, ParticlesOnACanvasDrawInItsOrderAndNotInTheWorld) {
    // Red squares of 80 units that stay where they are born, at (200, 200) and, under a blue cover, at (600, 200).
    const std::string sparks =
        R"("ParticleSystem": {"playOnStart": false, "startSpeed": 0, "radius": 0, "startSize": 80, "endSize": 80,
                              "startColor": "#ff0000", "endColor": "#ff0000", "lifetime": 10},
           "CanvasParticles": {})";
    const std::string corner = R"("anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [200, 200], )";
    SceneObject& canvas = Build(R"({"name": "Canvas", "components": {"Canvas": {}}, "children": [
      {"name": "Back", "components": {"RectLayout": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                      "Image": {"color": "#203040"}}},
      {"name": "Sparks", "components": {"RectLayout": {)" +
                                corner + R"("anchoredPosition": [200, 200]}, )" + sparks + R"(}},
      {"name": "Hidden", "components": {"RectLayout": {)" +
                                corner + R"("anchoredPosition": [600, 200]}, )" + sparks + R"(}},
      {"name": "Cover", "components": {"RectLayout": {)" +
                                corner + R"("anchoredPosition": [600, 200]}, "Image": {"color": "#0000ff"}}}]})");
    for (const char* name : {"Sparks", "Hidden"}) {
        ParticleSystem& system = *canvas.FindChild(name)->Get<ParticleSystem>();
        system.Emit(5);
        // Checked after Emit(), so the system has particles and is still absent from the list of
        // those drawn in the world.
        EXPECT_EQ(std::count(RenderLists::Get().particles.begin(), RenderLists::Get().particles.end(), &system), 0)
            << name << " is left to the canvas";
    }
    engine->RunFrame(true);
    const Picture frame = Capture::ReadFrame();
    EXPECT_LT(Difference(frame.At(200, 200), kRed), 0.1f);
    // Particles 80 wide reach 40 from their centre. This point is 60 above it but still inside the
    // 200x200 rectangle, so it shows that the rectangle itself is not painted.
    EXPECT_LT(Difference(frame.At(200, 260), Color::Hex(0x203040)), 0.05f);  // beyond the particles' size
    // This emitter has the same settings as the one seen at (200, 200), so only the order of the
    // siblings can hide it.
    EXPECT_LT(Difference(frame.At(600, 200), Color{0, 0, 1}), 0.05f) << "a later sibling covers them";
}

}  // namespace
}  // namespace dustline
