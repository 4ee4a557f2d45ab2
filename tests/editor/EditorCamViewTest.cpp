#include "editor/EditorCamView.h"

#include <gtest/gtest.h>

#include "engine/input/VirtualDevice.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

class EditorCamViewTest : public EngineTest {
protected:
    EditorCamViewTest() {
        SceneObject& rig = SceneObject::Create("Rig");
        view = rig.Add<EditorCamView>();
        SceneObject& flying = SceneObject::Create("Flying");
        view->camera = flying.Add<Camera>();
        SceneObject& small = SceneObject::Create("Small");
        small.GetTransform().SetPosition(Vec3(50, 0, 0));
        view->smallCamera = small.Add<Camera>();
        piece = SceneObject::Create("Piece");
        piece->GetTransform().SetPosition(Vec3(0, 0, 100));
    }

    Vec3 Flying() const { return view->camera->GetTransform().Position(); }
    Vec3 SmallForward() const { return view->smallCamera->GetTransform().Forward(); }

    Ref<EditorCamView> view;
    Ref<SceneObject> piece;
};

TEST_F(EditorCamViewTest, TheFlyingCameraStandsBackFromTheTargetAndTheSmallOneOnlyTurnsToIt) {
    const Vec3 start = SmallForward();
    view->SetCameraTarget(piece);
    RunFrames(1);
    EXPECT_NEAR(glm::distance(Flying(), Vec3(0, 0, 100 - view->targetDistance)), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(view->smallCamera->GetTransform().Position(), Vec3(50, 0, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(SmallForward(), glm::normalize(Vec3(-50, 0, 100))), 0, 1e-3f);
    EXPECT_GT(glm::distance(SmallForward(), start), 0.1f);
}

TEST_F(EditorCamViewTest, AFreeCameraKeepsItsPlaceAndNoTargetTurnsTheSmallOne) {
    view->freeCamera = true;
    const Vec3 forward = SmallForward();
    view->SetCameraTargetWithAnim(piece);
    RunFrames(30);
    EXPECT_EQ(Flying(), Vec3(0));
    EXPECT_EQ(SmallForward(), forward);
}

TEST_F(EditorCamViewTest, KeysMoveTheCameraOnlyWhileInputIsEnabled) {
    VirtualDevice::SetKey("W", true);
    view->inputDisabled = true;
    RunFrames(5);
    EXPECT_EQ(Flying(), Vec3(0));
    view->inputDisabled = false;
    RunFrames(5);
    VirtualDevice::SetKey("W", false);
    EXPECT_GT(glm::dot(Flying(), view->camera->GetTransform().Forward()), 0.1f);
}

}  // namespace
}  // namespace dustline
