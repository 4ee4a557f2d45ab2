/*
 * Drives the garage's two other cameras and checks where they end up. The first two tests each
 * build a small rig from JSON, while the last loads the main scene and finds the flight component
 * on the garage's own camera. Frames are run by hand, so that a component has started and set
 * itself up before its fields are read. The expected distances follow from a frame of 1/30 s.
 */
#include "screens/garage/AlternativeGarageCameras.h"

#include "engine/input/VirtualDevice.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "screens/garage/GarageCameraController.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

using AlternativeGarageCamerasTest = EngineTest;

TEST_F(AlternativeGarageCamerasTest, TheDollySitsOnItsAnchorsAtTheEndsAndBowsBackAUnitInTheMiddle) {
    SceneObject& rig = Build(R"({"name": "Rig", "components": {"GarageSetupController": {
        "Target": "Target", "TargetStart": "TargetStart", "TargetEnd": "TargetEnd",
        "Camera": "Camera", "CameraStart": "CameraStart", "CameraEnd": "CameraEnd"}},
      "children": [{"name": "Target"}, {"name": "Camera"},
                   {"name": "TargetStart", "position": [0, 1, 0]}, {"name": "TargetEnd", "position": [0, 1, 4]},
                   {"name": "CameraStart", "position": [-6, 2, -6]}, {"name": "CameraEnd", "position": [6, 2, -6]}]})");
    RunFrames(2);
    const Ref<GarageSetupController> dolly = rig.Get<GarageSetupController>();
    const Transform& camera = *dolly->Camera;
    // The bow follows the view of the frame before: at rest, the camera looks at the middle target along +z.
    EXPECT_NEAR(glm::length(camera.Position() - Vec3(0, 2, -6)), 1, 1e-3f);
    // The step still has its initial value here, and the target it gives, (0, 1, 2), is halfway
    // between the two target anchors.
    ExpectNear(dolly->Target->Position(), {0, 1, 2});
    for (float step : {0.0f, 1.0f}) {
        dolly->CurrentStep = step;
        // Called directly, so the new step takes effect without a frame passing. At steps 0 and 1
        // no bow is left and the camera stands on its anchor.
        dolly->CalculatePosition();
        ExpectNear(camera.Position(), step == 0 ? Vec3(-6, 2, -6) : Vec3(6, 2, -6));
        ExpectNear(dolly->Target->Position(), step == 0 ? Vec3(0, 1, 0) : Vec3(0, 1, 4));
    }
}

TEST_F(AlternativeGarageCamerasTest, TheEditorCameraZoomsOnADoubleClickAndHoldsStillWithItsInputOff) {
    SceneObject& rig = Build(R"({"name": "Rig", "components": {"Garage::EditorCameraView": {"Camera": "View"}},
      "children": [{"name": "View", "position": [0, 0, -10], "components": {"Camera": {}}}]})");
    RunFrames(2);
    const Ref<Garage::EditorCameraView> editor = rig.Get<Garage::EditorCameraView>();
    ASSERT_TRUE(editor->target);
    EXPECT_EQ(editor->target->Name(), "CameraTarget");
    const Transform& view = editor->Camera->GetTransform();
    // The press is held for one frame. With framesAfter at 1 the next press comes two frames after
    // this one, about 0.07 s, well within the double-click time.
    auto click = [&](int framesAfter) {
        VirtualDevice::PointerDown(0, {5, 5});
        RunFrames(1);
        VirtualDevice::PointerUp(0, {5, 5});
        RunFrames(framesAfter);
    };
    // One click, then a second within 0.2 s: one step of 0.6 × the frame's time toward the target at the origin.
    click(1);
    ExpectNear(view.Position(), {0, 0, -10});
    click(1);
    // The step is 0.6 / 30 = 0.02 of the distance, so z goes from -10 to -9.8.
    EXPECT_NEAR(view.Position().z, -10 * (1 - 0.6f / 30), 1e-3f);
    // A click long after the last one does not zoom.
    RunFrames(10);
    // Ten frames are about 0.33 s, longer than the 0.2 s in which a second click counts.
    const Vec3 before = view.Position();
    click(1);
    ExpectNear(view.Position(), before);

    // Neither the double click nor the E key, which lifts the camera in the flight test, may now
    // move the camera or its target.
    editor->inputDisabled = true;
    VirtualDevice::SetKey("E", true);
    click(1);
    click(1);
    VirtualDevice::SetKey("E", false);
    RunFrames(1);
    ExpectNear(view.Position(), before);
    ExpectNear(editor->target->GetTransform().Position(), {0, 0, 0});
}

TEST_F(AlternativeGarageCamerasTest, TheGaragesFreeFlightStaysStillUntilSwitchedOnAndThenFliesByTheKeys) {
    Scenes::Load("Main");  // a first start, which opens the garage
    ASSERT_TRUE(RunUntil([] { return bool(Scenes::Find("CameraRig")); }, 30));
    RunFrames(2);
    const Ref<SceneObject> camera = Scenes::Find("CameraRig")->FindChild("MainCamera");
    ASSERT_TRUE(camera);
    const Ref<Garage::EditorCameraView> flight = camera->Get<Garage::EditorCameraView>();
    ASSERT_TRUE(flight);
    EXPECT_FALSE(flight->Enabled());
    EXPECT_EQ(flight->Camera, camera->Get<Camera>());
    EXPECT_FALSE(flight->target) << "it makes its target when it starts";
    const Transform& view = camera->GetTransform();
    // Gives the move over two frames: the one with the key down and the one after its release.
    auto held = [&](std::string_view key) {
        const Vec3 before = view.Position();
        VirtualDevice::SetKey(key, true);
        RunFrames(1);
        VirtualDevice::SetKey(key, false);
        RunFrames(1);
        return view.Position() - before;
    };
    ExpectNear(held("E"), {0, 0, 0});

    // On, with the orbit off: E lifts it by 0.2 × the frame's time along its own up, and D slides it aside.
    Scenes::Find("CameraRig")->Get<GarageCameraController>()->SetEnabled(false);
    flight->SetEnabled(true);
    RunFrames(1);
    ASSERT_TRUE(flight->target);
    // The axis is read before the key goes down, and the move is then projected on it: 0.2 / 30,
    // about 0.0067 units.
    const Vec3 up = view.Up();
    EXPECT_NEAR(glm::dot(held("E"), up), 0.2f / 30, 1e-4f);
    const Vec3 right = view.Right();
    EXPECT_NEAR(glm::dot(held("D"), right), 0.2f / 30, 1e-4f);
}

}  // namespace
}  // namespace dustline
