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

Vec3 Towards(Vec3 from, Vec3 to, float distance) {
    const Vec3 way = to - from;
    const float length = glm::length(way);
    return length > 0 ? from + way * (distance / length) : from;
}

float Pitch(const Transform& transform) { return transform.EulerAngles().x; }  // 0 to 360

}  // namespace

void GarageCameraControllerOld::Describe(Members& members) {
    members.Field("target", target);
    members.Field("minimum", minimum);
    members.Field("maximum", maximum);
}

void GarageCameraControllerOld::OnFirstFrame() {
    if (!target) return;
    GetTransform().LookAt(target->Position());
    offset_ = GetTransform().Position() - target->Position();
}

void GarageCameraControllerOld::OnLateUpdate() {
    if (!target || PrimaryPointerOverUi()) return;
    Transform& self = GetTransform();
    const Vec2 pointer = Input::PointerPosition();
    if (Input::PointerPressed()) downPoint_ = pointer;
    if (!Input::PointerHeld()) return;
    const Quat before = self.Rotation();
    const Vec3 offsetBefore = offset_;
    const float amount = (downPoint_.y - pointer.y) * kTiltDegreesPerPixel;
    offset_ = AngleAxis(amount, self.Right()) * offset_;
    const float ratio = (Pitch(self) - minimum) / (maximum - minimum);
    self.SetPosition(target->Position() + offset_ - self.Forward() * ratio);
    self.LookAt(target->Position());
    downPoint_ = pointer;
    const float pitch = Pitch(self);
    if (pitch > maximum || pitch < minimum) {
        offset_ = offsetBefore;
        self.SetPosition(target->Position() + offset_ - self.Forward() * ratio);
        self.SetRotation(before);
    }
}

void GarageSetupController::Describe(Members& members) {
    members.Field("target", target);
    members.Field("targetStart", targetStart);
    members.Field("targetEnd", targetEnd);
    members.Field("camera", camera);
    members.Field("cameraStart", cameraStart);
    members.Field("cameraEnd", cameraEnd);
    members.Field("precision", precision);
    members.Field("curve", curve);
    members.Field("currentStep", currentStep);
}

void GarageSetupController::OnFirstFrame() {
    if (cameraStart && cameraEnd) cameraDistance_ = glm::length(cameraEnd->Position() - cameraStart->Position());
    if (targetStart && targetEnd) targetDistance_ = glm::length(targetEnd->Position() - targetStart->Position());
    CalculatePosition();
}

void GarageSetupController::CalculatePosition() {
    if (!camera || !cameraStart || !cameraEnd || !target || !targetStart || !targetEnd) return;
    camera->SetPosition(Towards(cameraStart->Position(), cameraEnd->Position(), currentStep * cameraDistance_));
    const float bow = curve * (currentStep <= 0.5f ? currentStep : 1 - currentStep);
    camera->SetPosition(camera->Position() - camera->Forward() * std::sqrt(bow));
    target->SetPosition(Towards(targetStart->Position(), targetEnd->Position(), currentStep * targetDistance_));
    camera->LookAt(target->Position());
}

void GarageSetupController::OnLateUpdate() {
    if (PrimaryPointerOverUi()) return;
    const Vec2 pointer = Input::PointerPosition();
    if (Input::PointerPressed()) downPoint_ = pointer;
    if (!Input::PointerHeld()) return;
    currentStep = std::clamp(currentStep - (downPoint_.y - pointer.y) / static_cast<float>(precision), 0.0f, 1.0f);
    downPoint_ = pointer;
    CalculatePosition();
}

void Garage::EditorCameraView::Describe(Members& members) {
    members.Field("camera", camera);
    members.Field("smallCamera", smallCamera);
    members.Field("freeCamera", freeCamera);
    members.Field("inputDisabled", inputDisabled);
    members.Field("dontLookTarget", dontLookTarget);
}

void Garage::EditorCameraView::OnFirstFrame() { target = &SceneObject::Create("CameraTarget"); }

void Garage::EditorCameraView::SetCameraTarget(Ref<SceneObject> object) {
    dontLookTarget = false;
    if (!freeCamera && target && object) target->GetTransform().SetPosition(object->GetTransform().Position());
}

void Garage::EditorCameraView::OnLateUpdate() {
    if (inputDisabled || !camera) return;
    Transform& view = camera->GetTransform();
    const float dt = Time::Delta();
    const float c = Input::KeyHeld(Key::LeftShift) ? kFastFactor : kSlowFactor;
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
    if (Input::KeyHeld(Key::S)) view.SetPosition(LerpUnclamped(view.Position(), aim, -c * kWalkRate * dt));
    if (Input::KeyHeld(Key::A)) {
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
    view.Translate(Vec3(-mouseMoveDelta_.x, -mouseMoveDelta_.y, 0) * kDragRate);
    mouseMoveDelta_ = {0, 0};
    if (target && !dontLookTarget) {
        view.LookAt(aim);
        if (smallCamera) smallCamera->GetTransform().LookAt(aim);
    }
}

}  // namespace dustline
