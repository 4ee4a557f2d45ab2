/*
 * Three camera components that turn pointer, wheel and keyboard input into a camera pose in the
 * late update. The first two share one drag scheme: a press stores the pointer, and each held
 * frame acts on the distance from the stored point and then stores the new one, so a drag is
 * consumed frame by frame. Both ignore input while the pointer is over the UI, whereas the editor
 * camera ignores only clicks and drags there and still obeys keys and wheel. What the late updates
 * rely on (an offset, two travel lengths, a target object) is set up in `OnFirstFrame`.
 */
#include "screens/garage/AlternativeGarageCameras.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "screens/garage/GarageCarController.h"

namespace dustline {
namespace {

const Registered<GarageCameraControllerOld> kGarageCameraControllerOld;
const Registered<GarageSetupController> kGarageSetupController;
const Registered<Garage::EditorCameraView> kEditorCameraView;

constexpr float kTiltDegreesPerPixel = 0.5f;
constexpr float kFastFactor = 2, kSlowFactor = 0.2f;  // keyboard speeds with and without Left Shift
constexpr float kWalkRate = 0.09f;
constexpr float kDoubleClickSeconds = 0.2f;
constexpr float kDoubleClickZoom = 0.6f;
constexpr float kWheelZoom = 0.13f;
constexpr float kDragRate = 0.18f;

// Walks `distance` units along the line without stopping at `to`. Coincident points have no
// direction, so `from` comes back instead of a division by zero.
Vec3 Towards(Vec3 from, Vec3 to, float distance) {
    const Vec3 way = to - from;
    const float length = glm::length(way);
    return length > 0 ? from + way * (distance / length) : from;
}

// A view tilted 5 degrees above the horizon reads as 355, not -5, so it fails a test against the
// maximum rather than the minimum.
float Pitch(const Transform& transform) { return transform.EulerAngles().x; }  // 0 to 360

}  // namespace

void GarageCameraControllerOld::Describe(Members& members) {
    members.Field("Target", Target);
    members.Field("Minimum", Minimum);
    members.Field("Maximum", Maximum);
}

void GarageCameraControllerOld::OnFirstFrame() {
    if (!Target) return;
    GetTransform().LookAt(Target->Position());
    offset_ = GetTransform().Position() - Target->Position();
}

void GarageCameraControllerOld::OnLateUpdate() {
    if (!Target || PrimaryPointerOverUi()) return;
    Transform& self = GetTransform();
    const Vec2 pointer = Input::PointerPosition();
    if (Input::PointerPressed()) downPoint_ = pointer;
    if (!Input::PointerHeld()) return;
    const Quat before = self.Rotation();
    const Vec3 offsetBefore = offset_;
    const float amount = (downPoint_.y - pointer.y) * kTiltDegreesPerPixel;
    // Turning the offset about the camera's own right axis keeps its length, so tilting alone does
    // not change the distance to the car.
    offset_ = AngleAxis(amount, self.Right()) * offset_;
    // Taken from the pitch before this frame's move: 37.5 degrees between 10 and 65 gives 0.5,
    // which sets the camera half a unit further back. The two limits must differ.
    const float ratio = (Pitch(self) - Minimum) / (Maximum - Minimum);
    self.SetPosition(Target->Position() + offset_ - self.Forward() * ratio);
    self.LookAt(Target->Position());
    downPoint_ = pointer;
    const float pitch = Pitch(self);
    // The limits are tested on the pose already taken, and a step that crosses one is undone whole
    // rather than clamped. `downPoint_` has moved on by now, so refused pixels do not pile up and
    // a reversed drag acts at once.
    if (pitch > Maximum || pitch < Minimum) {
        offset_ = offsetBefore;
        self.SetPosition(Target->Position() + offset_ - self.Forward() * ratio);
        self.SetRotation(before);
    }
}

void GarageSetupController::Describe(Members& members) {
    members.Field("Target", Target);
    members.Field("TargetStart", TargetStart);
    members.Field("TargetEnd", TargetEnd);
    members.Field("Camera", Camera);
    members.Field("CameraStart", CameraStart);
    members.Field("CameraEnd", CameraEnd);
    members.Field("Presicion", Presicion);
    members.Field("CurveD", CurveD);
    members.Field("CurrentStep", CurrentStep);
}

void GarageSetupController::OnFirstFrame() {
    // Both lengths are measured once; anchors that move later still give the directions, but the
    // travel keeps these lengths.
    if (CameraStart && CameraEnd) cameraDistance_ = glm::length(CameraEnd->Position() - CameraStart->Position());
    if (TargetStart && TargetEnd) targetDistance_ = glm::length(TargetEnd->Position() - TargetStart->Position());
    CalculatePosition();
}

void GarageSetupController::CalculatePosition() {
    if (!Camera || !CameraStart || !CameraEnd || !Target || !TargetStart || !TargetEnd) return;
    Camera->SetPosition(Towards(CameraStart->Position(), CameraEnd->Position(), CurrentStep * cameraDistance_));
    // With `CurveD` 2, the middle gives 2 × 0.5 = 1 and a bow of 1 unit, step 0.2 gives √0.4,
    // about 0.63, and both ends give 0. `CurveD` must not be negative, because the root is taken
    // of this value.
    const float bow = CurveD * (CurrentStep <= 0.5f ? CurrentStep : 1 - CurrentStep);
    Camera->SetPosition(Camera->Position() - Camera->Forward() * std::sqrt(bow));
    Target->SetPosition(Towards(TargetStart->Position(), TargetEnd->Position(), CurrentStep * targetDistance_));
    // Last, because the aim depends on the final places of both camera and target.
    Camera->LookAt(Target->Position());
}

void GarageSetupController::OnLateUpdate() {
    if (PrimaryPointerOverUi()) return;
    const Vec2 pointer = Input::PointerPosition();
    if (Input::PointerPressed()) downPoint_ = pointer;
    if (!Input::PointerHeld()) return;
    // With `Presicion` 500, raising the pointer's y by 50 pixels moves the step from 0.5 to 0.6.
    // The clamp also keeps the bow's root from getting a negative number.
    CurrentStep = std::clamp(CurrentStep - (downPoint_.y - pointer.y) / static_cast<float>(Presicion), 0.0f, 1.0f);
    downPoint_ = pointer;
    CalculatePosition();
}

void Garage::EditorCameraView::Describe(Members& members) {
    members.Field("Camera", Camera);
    members.Field("SmallCamera", SmallCamera);
    members.Field("freeCamera", freeCamera);
    members.Field("inputDisabled", inputDisabled);
    members.Field("dontLookTarget", dontLookTarget);
}

void Garage::EditorCameraView::OnFirstFrame() { target = &SceneObject::Create("CameraTarget"); }

void Garage::EditorCameraView::SetCameraTarget(Ref<SceneObject> object) {
    // Cleared ahead of the checks, so the camera looks at its target again even when the target
    // itself stays where it is.
    dontLookTarget = false;
    if (!freeCamera && target && object) target->GetTransform().SetPosition(object->GetTransform().Position());
}

void Garage::EditorCameraView::OnLateUpdate() {
    if (inputDisabled || !Camera) return;
    Transform& view = Camera->GetTransform();
    const float dt = Time::Delta();
    const float c = Input::KeyHeld(Key::LeftShift) ? kFastFactor : kSlowFactor;
    // Read before Q and E shift the target, so this frame's zooms and `LookAt` use the earlier
    // point.
    const Vec3 aim = target ? target->GetTransform().Position() : view.Position();
    if (Input::KeyHeld(Key::Q)) {
        if (target) target->GetTransform().Translate({0, -c, 0}, Space::World);
        view.Translate({0, -c * dt, 0});
    }
    if (Input::KeyHeld(Key::E)) {
        if (target) target->GetTransform().Translate({0, c, 0}, Space::World);
        view.Translate({0, c * dt, 0});
    }
    if (Input::KeyHeld(Key::W) && target) view.SetPosition(Lerp(view.Position(), aim, c * kWalkRate * dt));
    // A negative factor carries the camera past its own end of the line, away from the target,
    // which a clamped lerp would not allow. With Shift and a 0.02 s frame the factor is -0.0036,
    // or 0.036 units at a distance of 10.
    if (Input::KeyHeld(Key::S)) view.SetPosition(LerpUnclamped(view.Position(), aim, -c * kWalkRate * dt));
    if (Input::KeyHeld(Key::A)) {
        // Otherwise the `LookAt` below would turn the sideways slide into an orbit. The flag
        // outlasts the key; `SetCameraTarget` clears it.
        dontLookTarget = true;
        view.Translate({-c * dt, 0, 0});
    }
    if (Input::KeyHeld(Key::D)) {
        dontLookTarget = true;
        view.Translate({c * dt, 0, 0});
    }
    const bool overUi = PrimaryPointerOverUi();
    if (Input::PointerPressed() && !overUi) {
        const float now = Time::PhysicsNow();
        // A negative time means that no press has happened yet. Each press stores its time, so a
        // third quick click zooms again.
        if (mouseButtonDownTime_ >= 0 && now - mouseButtonDownTime_ < kDoubleClickSeconds)
            view.SetPosition(Lerp(view.Position(), aim, dt * kDoubleClickZoom));
        mouseButtonDownTime_ = now;
        mouseMoveLastPos_ = Input::PointerPosition();
    }
    if (Input::PointerHeld() && !overUi) {
        mouseMoveDelta_ = Input::PointerPosition() - mouseMoveLastPos_;
        mouseMoveLastPos_ = Input::PointerPosition();
    }
    const float scroll = Input::Scroll();
    if (scroll > 0) view.SetPosition(Lerp(view.Position(), aim, dt * kWheelZoom));
    if (scroll < 0) view.SetPosition(LerpUnclamped(view.Position(), aim, -dt * kWheelZoom));
    // Opposite to the drag, so the stage seems to follow the pointer: 10 pixels move the camera
    // 1.8 units. Zeroing the delta afterwards stops the camera from drifting on once the button is
    // up.
    view.Translate(Vec3(-mouseMoveDelta_.x, -mouseMoveDelta_.y, 0) * kDragRate);
    mouseMoveDelta_ = {0, 0};
    if (target && !dontLookTarget) {
        view.LookAt(aim);
        if (SmallCamera) SmallCamera->GetTransform().LookAt(aim);
    }
}

}  // namespace dustline
