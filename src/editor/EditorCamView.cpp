/*
 * Turns held keys, pointer and wheel into moves of the camera and of a separate target object, all
 * within one late update that ends by turning the camera to the target. MakeTarget has to run
 * before the two setters can place the target, since without one they return early. The setters
 * and the update share dontLookTarget: a sideways key raises it and a setter lowers it. The look
 * comes last so that it works from the positions the moves have left.
 */
#include "editor/EditorCamView.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Ui.h"

namespace dustline {
namespace {

const Registered<EditorCamView> kEditorCamView;
const Registered<EditorCameraView> kEditorCameraView;

constexpr float kDoubleClick = 0.2f;  // s between two presses
constexpr float kDoubleClickZoom = 0.6f, kWheelZoom = 0.13f, kPull = 0.09f, kPan = -0.18f;

}  // namespace

void EditorFlyCamera::MakeTarget() {
    if (!target_) target_ = SceneObject::Create("CameraTarget");
}

void EditorFlyCamera::SetCameraTarget(Ref<SceneObject> data) {
    // Cleared ahead of the early return, so even a free camera turns back to the target, wherever
    // that stands.
    dontLookTarget = false;
    if (freeCamera || !data || !target_) return;
    // A glide still running would carry the target off again after it has been placed.
    glide_.Stop();
    target_->GetTransform().SetPosition(data->GetTransform().Position());
}

void EditorFlyCamera::SetCameraTargetWithAnim(Ref<SceneObject> data) {
    dontLookTarget = false;
    if (freeCamera || !data || !target_) return;
    glide_.Stop();
    glide_ = Tween::Move(target_->GetTransform(), data->GetTransform().Position(), 1);
}

void EditorFlyCamera::OnLateUpdate() {
    if (inputDisabled) return;
    mouseRotateDelta = mouseRotateLastPos = Vec3(0);
    if (!camera) camera = Owner().Get<Camera>();
    Transform* moving = camera ? &camera->GetTransform() : nullptr;
    Transform* target = target_ ? &target_->GetTransform() : nullptr;
    const float step = Input::KeyHeld(Key::LeftShift) ? 4.0f : 0.4f;
    // Camera and target each move along their own axes; nothing turns the target, so its axes are the world's.
    auto both = [&](Vec3 offset) {
        if (target) target->Translate(offset);
        if (moving) moving->Translate(offset);
    };
    auto toward = [&](float fraction, bool clamped) {
        if (!moving || !target) return;
        const Vec3 from = moving->Position(), to = target->Position();
        moving->SetPosition(clamped ? Lerp(from, to, fraction) : LerpUnclamped(from, to, fraction));
    };
    if (Input::KeyHeld(Key::Q)) both(Vec3(0, -step, 0));
    if (Input::KeyHeld(Key::E)) both(Vec3(0, step, 0));
    if (Input::KeyHeld(Key::W)) {
        both(Vec3(0, 0, step));
        toward(step * kPull, true);
    }
    // The fraction is negative here, -0.036 at the slow step, so the unclamped blend is needed to
    // move the camera beyond its own position, away from the target.
    if (Input::KeyHeld(Key::S)) {
        both(Vec3(0, 0, -step));
        toward(step * -kPull, false);
    }
    if (Input::KeyHeld(Key::A)) {
        dontLookTarget = true;
        if (moving) moving->Translate(Vec3(-step, 0, 0));
    }
    if (Input::KeyHeld(Key::D)) {
        dontLookTarget = true;
        if (moving) moving->Translate(Vec3(step, 0, 0));
    }
    const Vec2 pointer = Input::PointerPosition();
    const bool overUi = uiAware_ && Ui::PointerOverUi();
    if (Input::PointerPressed() && !overUi) {
        const float now = Time::PhysicsNow();
        if (now - mouseButtonDownTime < kDoubleClick) toward(kDoubleClickZoom, true);
        // Stored after the comparison and on every press that counts, so the third of three quick
        // presses zooms as well.
        mouseButtonDownTime = now;
        // Starting the drag from the press keeps the pointer's earlier travel out of the first
        // delta.
        mouseMoveLastPos = Vec3(pointer, 0);
    }
    // LeftShift and LeftControl make a press select instead (the second variant asks only that no UI is beneath).
    const bool dragging = uiAware_ ? !overUi : !Input::KeyHeld(Key::LeftShift) && !Input::KeyHeld(Key::LeftControl);
    if (Input::PointerHeld() && dragging) {
        mouseMoveDelta = Vec3(pointer, 0) - mouseMoveLastPos;
        mouseMoveLastPos = Vec3(pointer, 0);
    }
    const float wheel = Input::Axis("Mouse ScrollWheel");
    if (wheel > 0) toward(kWheelZoom, true);
    if (wheel < 0) toward(-kWheelZoom, false);
    // Runs without a drag too, when the delta is zero; a drag of 10 to the right moves the camera
    // 1.8 to its left.
    if (moving) moving->Translate(mouseMoveDelta * kPan);
    mouseMoveDelta = mouseRotateDelta = Vec3(0);
    if (target && !dontLookTarget) {
        if (moving) moving->LookAt(target->Position());
        if (smallCamera) smallCamera->GetTransform().LookAt(target->Position());
    }
}

void EditorFlyCamera::Describe(Members& members) {
    members.Field("Camera", camera);
    members.Field("SmallCamera", smallCamera);
    members.Field("freeCamera", freeCamera);
    members.Field("inputDisabled", inputDisabled);
}

}  // namespace dustline
