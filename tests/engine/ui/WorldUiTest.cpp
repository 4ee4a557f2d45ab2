/*
 * Checks that text and canvases placed in the 3D scene are drawn and hit where the camera shows
 * them, and that a tap goes on to the world when no UI lies under it. The first test compares a
 * rendered frame with positions projected through the main camera, and the second sends taps
 * through VirtualDevice and counts those that arrive. Both build a camera tagged MainCamera first
 * and run a frame before they look or tap.
 */
#include "engine/core/Application.h"
#include "engine/input/VirtualDevice.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Capture.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/Ui.h"
#include "support/EngineTest.h"

namespace dustline {

/// Counts the taps on its object in the world.
class TapCounter final : public Component, public PointerClickReceiver {
public:
    int taps = 0;
    void OnPointerClick(PointerEvent&) override { ++taps; }
};

namespace {

using WorldUiTest = EngineTest;

float Difference(Color a, Color b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

TEST_F(WorldUiTest, TextAndBoardsInTheWorldFaceTheCamera) {
    Build(
        R"({"name": "Eye", "tag": "MainCamera", "components": {"Camera": {"clearFlags": "Color", "background": "#000000"}}})");
    SceneObject& sign = Build(R"({"name": "Sign", "position": [-1.5, 0, 5],
      "components": {"TextMesh": {"text": "██", "characterSize": 1, "color": "#ff0000"}}})");
    // The scale of 0.01 turns the canvas's 100x100 units into a board of 1x1 in the world.
    SceneObject& board = Build(R"({"name": "Board", "position": [1.5, 0, 5], "scale": 0.01,
      "components": {"Canvas": {"mode": "World"}, "RectLayout": {"sizeDelta": [100, 100]}},
      "children": [{"name": "Face", "components": {
        "RectLayout": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "Image": {"color": "#00ff00"}}}]})");
    engine->RunFrame(true);
    const Picture frame = Capture::ReadFrame();

    const Ref<Camera> eye = Camera::Main();
    // Projecting the positions keeps the samples on the objects without fixed pixel numbers; the
    // conversion to Vec2 drops the depth.
    const Vec2 signAt(eye->WorldToScreenPoint(sign.GetTransform().Position()));
    const Vec2 boardAt(eye->WorldToScreenPoint(board.GetTransform().Position()));
    EXPECT_LT(signAt.x, 640);
    EXPECT_GT(sign.Get<TextMesh>()->Size().x, 1);
    EXPECT_LT(Difference(frame.At(static_cast<int>(signAt.x), static_cast<int>(signAt.y)), kRed), 0.05f);
    EXPECT_LT(Difference(frame.At(static_cast<int>(boardAt.x), static_cast<int>(boardAt.y)), kGreen), 0.05f);
    // The middle of the screen looks between the sign and the board, so only the black background
    // may show there.
    EXPECT_LT(Difference(frame.At(640, 360), kBlack), 0.05f);

    // The board catches the pointer where the camera shows it, and its corners are where it is drawn.
    EXPECT_EQ(Ui::Raycast(boardAt)->Name(), "Face");
    EXPECT_FALSE(Ui::Raycast({640, 360}));
    const Rect rect = board.FindChild("Face")->Get<RectLayout>()->ScreenRect();
    // The board's position is its centre, so the distance from there to the left edge must be half
    // the width.
    EXPECT_NEAR(rect.Size().x, 2 * (boardAt.x - rect.min.x), 0.5f);
    // Two pixels past the right edge and three before it leave room for the cut to whole pixels,
    // yet still pin the drawn edge to the computed one.
    EXPECT_LT(Difference(frame.At(static_cast<int>(rect.max.x) + 2, static_cast<int>(boardAt.y)), kBlack), 0.05f);
    EXPECT_LT(Difference(frame.At(static_cast<int>(rect.max.x) - 3, static_cast<int>(boardAt.y)), kGreen), 0.05f);
}

TEST_F(WorldUiTest, ATapThatMissesTheUiReachesTheObjectInTheWorld) {
    Build(R"({"name": "Eye", "tag": "MainCamera", "components": {"Camera": {}}})");
    SceneObject& crate = Build(R"({"name": "Crate", "position": [0, 0, 6], "components": {"BoxCollider": {}}})");
    TapCounter& counter = crate.Add<TapCounter>();
    Build(R"({"name": "Hud", "components": {"Canvas": {}}, "children": [{"name": "Corner", "components": {
      "RectLayout": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100]},
      "Image": {}}}]})");
    RunFrames(1);
    const Vec2 middle = Application::ScreenSize() * 0.5f;
    // In turn: on the crate, on the corner image that covers 0 to 100 both ways, and beside the
    // crate.
    for (const Vec2& at : {middle, Vec2(50, 50), Vec2(middle.x + 300, middle.y)}) {
        VirtualDevice::PointerDown(1, at);
        VirtualDevice::PointerUp(1, at);
        // Frames run after each release so that one tap is handled before the same pointer goes
        // down again elsewhere.
        RunFrames(2);
    }
    EXPECT_EQ(counter.taps, 1);  // the UI in the corner and the empty sky take the others
}

}  // namespace
}  // namespace dustline
