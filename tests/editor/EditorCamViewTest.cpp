#include "editor/EditorCamView.h"

#include <gtest/gtest.h>

#include "editor/DulkEditorPopupManager.h"
#include "editor/EditorTestDulk.h"
#include "engine/input/VirtualDevice.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

/// The editor's own scene, empty, with its camera looking at its target.
class EditorCamViewTest : public EngineTest {
protected:
    void Open() {
        Preferences::SetString("LastLevel", "LevelNone");
        Scenes::Load("levelEditor");
        ASSERT_TRUE(RunUntil([] { return bool(EditorTestDulk::Instance()); }, 5));
        RunFrames(2);
        EditorTestDulk::Instance()->editorPopupManager->ClosePopups();  // the level that no file holds
        view = EditorTestDulk::Instance()->editorCameraView();
        ASSERT_TRUE(view && view->Target());
        camera = &view->camera->GetTransform();
        target = &view->Target()->GetTransform();
    }

    /// Held for one frame.
    void Hold(std::initializer_list<std::string_view> keys) {
        for (std::string_view key : keys) VirtualDevice::SetKey(key, true);
        RunFrames(1);
        for (std::string_view key : keys) VirtualDevice::SetKey(key, false);
    }

    void Click(Vec2 at) {
        VirtualDevice::PointerDown(0, at);
        RunFrames(1);
        VirtualDevice::PointerUp(0, at);
        RunFrames(1);
    }

    Vec3 LookingAt() const { return glm::normalize(target->Position() - camera->Position()); }

    Ref<EditorCamView> view;
    Transform* camera = nullptr;
    Transform* target = nullptr;
};

TEST_F(EditorCamViewTest, KeysAndMouseFlyTheCameraByTheFrameAndItKeepsLookingAtTheTarget) {
    Open();
    ExpectNear(camera->Forward(), LookingAt());
    // W: both forward by 0.4, then the camera 0.036 of the way to the target; with LeftShift by 4 and 0.36.
    for (const bool fast : {false, true}) {
        const float step = fast ? 4 : 0.4f;
        const Vec3 c = camera->Position() + camera->Forward() * step, t = target->Position() + Vec3(0, 0, step);
        if (fast) {
            Hold({"Left_Shift", "W"});
        } else {
            Hold({"W"});
        }
        ExpectNear(target->Position(), t);
        ExpectNear(camera->Position(), c + (t - c) * (step * 0.09f));
        ExpectNear(camera->Forward(), LookingAt());
    }
    // S: back by 0.4, then pushed away by 0.036 of the distance.
    {
        const Vec3 c = camera->Position() - camera->Forward() * 0.4f, t = target->Position() - Vec3(0, 0, 0.4f);
        Hold({"S"});
        ExpectNear(camera->Position(), c - (t - c) * 0.036f);
    }
    RunFrames(1);
    // Two presses 0.07 s apart close 0.6 of the way; a third 0.3 s later does not.
    const Vec2 middle(640, 360);
    Click(middle);
    const Vec3 before = camera->Position();
    Click(middle);
    ExpectNear(camera->Position(), before + (target->Position() - before) * 0.6f);
    RunSeconds(0.3f);
    const Vec3 zoomed = camera->Position();
    Click(middle);
    ExpectNear(camera->Position(), zoomed);
    RunSeconds(0.3f);
    // A drag of 10 pixels to the right moves the camera 1.8 to its left, and it turns back to the target.
    VirtualDevice::PointerDown(0, middle);
    RunFrames(1);
    const Vec3 from = camera->Position(), right = camera->Right();
    VirtualDevice::PointerMove(0, middle + Vec2(10, 0));
    RunFrames(1);
    VirtualDevice::PointerUp(0, middle + Vec2(10, 0));
    RunFrames(1);
    ExpectNear(camera->Position(), from - right * 1.8f);
    ExpectNear(camera->Forward(), LookingAt());
    // The wheel: 0.13 of the way.
    const Vec3 wheelFrom = camera->Position();
    VirtualDevice::Scroll(1);
    RunFrames(1);
    ExpectNear(camera->Position(), wheelFrom + (target->Position() - wheelFrom) * 0.13f);
}

TEST_F(EditorCamViewTest, SlidingStopsTheLookUntilTheNextTargetWhichGlidesInASecond) {
    Open();
    Hold({"D"});
    const Vec3 forward = camera->Forward();
    Hold({"E"});
    RunFrames(1);
    ExpectNear(camera->Forward(), forward);  // raised, but not turned
    SceneObject& piece = SceneObject::Create("Piece");
    piece.GetTransform().SetPosition(Vec3(30, 5, 40));
    view->SetCameraTargetWithAnim(piece);
    RunSeconds(0.5f);
    EXPECT_GT(glm::distance(target->Position(), piece.GetTransform().Position()), 1.0f);
    RunSeconds(0.6f);
    ExpectNear(target->Position(), piece.GetTransform().Position());
    ExpectNear(camera->Forward(), LookingAt());
    // Still input: nothing moves but the target.
    view->inputDisabled = true;
    const Vec3 still = camera->Position();
    Hold({"W"});
    view->SetCameraTarget(EditorTestDulk::Instance()->levelRootObject);
    RunFrames(2);
    ExpectNear(camera->Position(), still);
    ExpectNear(target->Position(), Vec3(0));
    // A free camera's target stays.
    view->freeCamera = true;
    view->SetCameraTarget(piece);
    ExpectNear(target->Position(), Vec3(0));
}

TEST_F(EditorCamViewTest, TheOtherVariantLeavesPressesOverTheButtonsAlone) {
    Open();
    Ref<EditorCameraView> other = view->Owner().Get<EditorCameraView>();
    ASSERT_TRUE(other && other->Target());  // made as the scene started
    EXPECT_NE(other->Target(), view->Target());
    view->inputDisabled = true;
    other->inputDisabled = false;
    RunFrames(1);
    // A double click on the button column at the upper right zooms nothing; one on the view does.
    const Vec2 button(1200, 690), open(640, 360);
    const Vec3 before = camera->Position();
    Click(button);
    Click(button);
    ExpectNear(camera->Position(), before);
    RunSeconds(0.3f);
    Click(open);
    Click(open);
    EXPECT_LT(glm::distance(camera->Position(), other->Target()->GetTransform().Position()),
              0.5f * glm::distance(before, other->Target()->GetTransform().Position()));
}

}  // namespace
}  // namespace dustline
