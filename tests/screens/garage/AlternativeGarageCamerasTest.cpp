#include "screens/garage/AlternativeGarageCameras.h"

#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

using AlternativeGarageCamerasTest = EngineTest;

TEST_F(AlternativeGarageCamerasTest, TheDollySitsOnItsAnchorsAtTheEndsAndBowsBackAUnitInTheMiddle) {
    SceneObject& rig = Build(R"({"name": "Rig", "components": {"GarageSetupController": {
        "target": "Target", "targetStart": "TargetStart", "targetEnd": "TargetEnd",
        "camera": "Camera", "cameraStart": "CameraStart", "cameraEnd": "CameraEnd"}},
      "children": [{"name": "Target"}, {"name": "Camera"},
                   {"name": "TargetStart", "position": [0, 1, 0]}, {"name": "TargetEnd", "position": [0, 1, 4]},
                   {"name": "CameraStart", "position": [-6, 2, -6]}, {"name": "CameraEnd", "position": [6, 2, -6]}]})");
    RunFrames(2);
    const Ref<GarageSetupController> dolly = rig.Get<GarageSetupController>();
    const Transform& camera = *dolly->camera;
    // The bow follows the view of the frame before: at rest, the camera looks at the middle target along +z.
    EXPECT_NEAR(glm::length(camera.Position() - Vec3(0, 2, -6)), 1, 1e-3f);
    ExpectNear(dolly->target->Position(), {0, 1, 2});
    for (float step : {0.0f, 1.0f}) {
        dolly->currentStep = step;
        dolly->CalculatePosition();
        ExpectNear(camera.Position(), step == 0 ? Vec3(-6, 2, -6) : Vec3(6, 2, -6));
        ExpectNear(dolly->target->Position(), step == 0 ? Vec3(0, 1, 0) : Vec3(0, 1, 4));
    }
}

}  // namespace
}  // namespace dustline
