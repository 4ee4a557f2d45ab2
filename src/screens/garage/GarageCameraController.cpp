/*
 * Keeps the garage camera on an orbit round its target and lends it out for close-ups. Touches
 * move two aim values, tweens ease the actual angle and height toward them, and the late update
 * rebuilds the whole pose from those. `FocusObject` stores the pose and clears `standardMode_`,
 * which stops the orbit from overwriting the flight; `CameraRelease` flies back to that pose, so
 * it relies on a focus having come first.
 */
#include "screens/garage/GarageCameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace dustline {
namespace {

const Registered<GarageCameraController> kGarageCameraController;

constexpr float kShiftSeconds = 1;
constexpr float kFocusSeconds = 1;
constexpr float kFocusTurnSeconds = 0.5f;
constexpr float kReleaseTurnSeconds = 0.9f;

}  // namespace

void GarageCameraController::Describe(Members& members) {
    members.Field("target", target);
    members.Field("garageCamera", garageCamera);
    members.Field("radius", radius);
    members.Field("xSensitivity", xSensitivity);
    members.Field("ySensitivity", ySensitivity);
    members.Field("xShift", xShift);
    members.Field("locked", locked);
}

void GarageCameraController::OnFirstFrame() {
    // Value and aim start equal, so the camera opens at rest. At radius 12, a phase of -11.5 puts
    // it about 10.5 m along x and 5.8 m along z from the target.
    xPhase_ = xPhaseTarget_ = kFirstPhase;
    yPhase_ = yPhaseTarget_ = kFirstHeight;
}

void GarageCameraController::OnEnable() {
    // One finger orbits; a second would jump the orbit and press the hub's buttons under it.
    multiTouchBefore_ = Input::MultiTouch();
    Input::SetMultiTouch(false);
}

void GarageCameraController::OnDisable() {
    // Unless someone has asked for it since, such as the driving controls of a level loading over the garage.
    if (!Input::MultiTouch()) Input::SetMultiTouch(multiTouchBefore_);
}

void GarageCameraController::MoveToTarget(float x) {
    if (standardMode_) Tween::To(*this, xShift, x, kShiftSeconds);
}

void GarageCameraController::OnLateUpdate() {
    if (locked || !standardMode_ || !garageCamera || !target) return;
    const auto touches = Input::Touches();
    if (!touches.empty()) {
        const Touch& first = touches.front();
        // A new touch only sets the reference point, so putting the finger down elsewhere does not
        // make the orbit jump.
        if (first.phase == TouchPhase::Began) lastPos_ = first.position;
        if (first.phase == TouchPhase::Moved) {
            delta_ = first.position - lastPos_;
            lastPos_ = first.position;
        }
    }
    // The angle has no limits and may run on round the target, while the height is held in its
    // range. A sideways drag of 100 pixels adds 1 radian.
    xPhaseTarget_ += delta_.x * xSensitivity;
    yPhaseTarget_ = std::clamp(yPhaseTarget_ - delta_.y * ySensitivity, kLowest, kHighest);
    // Each frame starts a new pair and leaves the earlier ones running: the later writes last, so the camera
    // follows the newest aim with a soft lag.
    Tween::To(*this, xPhase_, xPhaseTarget_, kFollowSeconds);
    Tween::To(*this, yPhase_, yPhaseTarget_, kFollowSeconds);

    Transform& camera = garageCamera->GetTransform();
    const Vec3 centre = target->Position();
    // `radius` is measured on the ground plane, so the true distance grows with height: at 3 m up
    // it is about 12.4 m instead of 12.
    camera.SetPosition(centre + Vec3(std::sin(xPhase_) * radius, yPhase_, std::cos(xPhase_) * radius));
    camera.LookAt(centre);
    // Shifting after the aim keeps the view direction, so the target moves right of centre. Before
    // it, `LookAt` would bring the target back to the middle.
    camera.SetPosition(camera.Position() - camera.Right() * xShift);
    delta_ = {0, 0};
}

void GarageCameraController::FocusObject(Ref<SceneObject> object) {
    if (!garageCamera || !object) return;
    Transform& camera = garageCamera->GetTransform();
    Tween::StopAll(camera);
    standardMode_ = false;
    lastCameraPosition_ = camera.Position();
    lastCameraRotation_ = camera.Rotation();
    const Ref<Transform> view = object->GetTransform().Find("View");
    // Without a "View" child the camera stays where it is, with the orbit already stopped, until
    // `CameraRelease`.
    if (!view) return;
    Ref<Camera> cameraRef = garageCamera;
    Ref<SceneObject> focused = object;
    // The references are captured by value and tested on each step, because either object may be
    // gone before the flight ends.
    focusTween_ = Tween::Move(camera, view->Position(), kFocusSeconds).OnUpdate([cameraRef, focused] {
        if (cameraRef && focused)
            Tween::LookAt(cameraRef->GetTransform(), focused->GetTransform().Position(), kFocusTurnSeconds);
    });
}

void GarageCameraController::CameraRelease() {
    if (!garageCamera) return;
    Transform& camera = garageCamera->GetTransform();
    Tween::StopAll(camera);
    // The turn takes 0.9 s and the flight 1 s, so the camera already faces the right way when it
    // arrives.
    Tween::Rotate(camera, lastCameraRotation_, kReleaseTurnSeconds);
    // The orbit is switched on only at the end, as it would otherwise set the position on every
    // frame of the flight. `self` tells whether the controller still exists by then.
    Tween::Move(camera, lastCameraPosition_, kFocusSeconds)
        .OnComplete([this, self = Ref<GarageCameraController>(this)] {
            if (self) standardMode_ = true;
        });
}

}  // namespace dustline
