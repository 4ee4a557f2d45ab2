/*
 * A scene written as JSON is built, one engine frame is run, and the values are checked both on
 * the components and in the pixels that came out. All objects have to exist before the frame,
 * since the picture read back is the one it drew.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Capture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

using RenderDataTest = EngineTest;

TEST_F(RenderDataTest, AViewWrittenAsDataDrawsWithItsMaterialsAndSettings) {
    Build(R"({"name": "Settings", "components": {"RenderSettings": {"skyTop": "#000080", "fog": false, "sun": "Sun"}},
              "children": [{"name": "Sun", "rotation": [90, 0, 0], "components": {"Light": {"intensity": 0.5}}}]})");
    SceneObject& view = Build(R"({"name": "View", "tag": "MainCamera", "position": [0, 0, -6],
        "components": {"Camera": {"clearFlags": "Color", "background": "#00ff00", "viewport": [0, 0, 0.5, 1],
                                  "cullingMask": {"except": [3]}, "farClip": 50}}})");
    SceneObject& rock = Build(R"({"name": "Rock", "scale": [2, 2, 2], "components": {"MeshRenderer": {
        "mesh": "Environment/Rock1", "castShadows": false,
        "materials": [{"shader": "Unlit", "_MainColor": "#ff0000"}]}}})");
    engine->RunFrame(true);

    const Ref<Camera> camera = Camera::Main();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->Owner().Name(), view.Name());
    EXPECT_EQ(RenderSettings::Current().skyTop, Color::Hex(0x000080));
    EXPECT_EQ(RenderSettings::Sun()->Owner().Name(), "Sun");
    const Picture frame = Capture::ReadFrame();
    // The projected point is in pixels of the whole frame, with the camera's viewport already
    // applied, so it can index the picture directly.
    const Vec3 centre = camera->WorldToScreenPoint(rock.Get<MeshRenderer>()->WorldBounds().Center());
    const Color drawn = frame.At(int(centre.x), int(centre.y));
    EXPECT_GT(drawn.r, 0.5f);
    EXPECT_LT(drawn.g, 0.2f) << "the rock's own red, not the background";
    // The viewport covers the left half. A quarter of the width is its middle column, and the row
    // near the top lies above the rock, so the background shows; the column near the right edge
    // belongs to no camera.
    EXPECT_EQ(frame.At(frame.width / 4, frame.height - 2), kGreen);
    EXPECT_EQ(frame.At(frame.width - 2, frame.height - 2), kBlack) << "nothing outside the camera's viewport";
}

}  // namespace
}  // namespace dustline
