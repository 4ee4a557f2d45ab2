/*
 * Moves the game camera each frame in one of several ways: fixed to a point on the car, trailing
 * behind it, orbiting it by touch, or watching it from a spot that input axes can shift. Each
 * mode's Update writes the pose straight into the camera's transform, and the smoothed modes blend
 * from the pose or state left by the last frame. The trailing mode therefore needs Reset before
 * its first Update, and the watching mode needs Initialize and then OnEnable.
 */
#include "driving/camera/CameraModes.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleViewConfig.h"

namespace dustline {

float Behaviour::CameraMode::GetInputForAxis(const std::string& axis) {
    return axis.empty() ? 0.0f : Input::Axis(axis);
}

void CameraAttachTo::SetViewConfig(const VehicleViewConfig& view) { attachTarget = view.driverView; }

void CameraAttachTo::Update(Transform& camera, Ref<Transform> target, Vec3) {
    // Without a driver view the camera rides on the target itself.
    Ref<Transform> followed = attachTarget ? attachTarget : target;
    if (!followed) return;
    camera.SetPose(followed->Position(), followed->Rotation());
}

void CameraSmoothFollow::SetViewConfig(const VehicleViewConfig& view) {
    distance = view.viewDistance;
    height = view.viewHeight;
    rotationDamping = view.viewDamping;
}

// Seeds the motion history, so that the first Update does not read the distance from an old
// position as a huge velocity.
void CameraSmoothFollow::Reset(Transform&, Ref<Transform> target, Vec3 offset) {
    if (!target) return;
    smoothLastPos_ = target->Position() + offset;
    smoothVelocity_ = target->Forward() * 2.0f;
    smoothTargetAngle_ = target->EulerAngles().y;
}

void CameraSmoothFollow::Update(Transform& camera, Ref<Transform> target, Vec3 offset) {
    if (!target) return;
    const float dt = Time::Delta();
    const Vec3 followed = target->Position() + offset;
    // With no time passed there is no velocity to measure, and the division would fail.
    if (dt > 0) {
        Vec3 velocity = (followed - smoothLastPos_) / dt;
        smoothLastPos_ = followed;
        velocity.y = 0;
        // At a crawl the direction of movement is unreliable, so the last angle stands.
        if (glm::length(velocity) > 1) {
            smoothVelocity_ = Lerp(smoothVelocity_, velocity, velocityDamping * dt);
            // Yaw is measured from +z towards +x: a velocity of (3, 0, 3) gives 45 degrees.
            smoothTargetAngle_ = Degrees(std::atan2(smoothVelocity_.x, smoothVelocity_.z));
        }
    }
    if (!followVelocity) smoothTargetAngle_ = target->EulerAngles().y;
    const float wantedHeight = followed.y + height;
    const float yaw = LerpAngle(camera.EulerAngles().y, smoothTargetAngle_, rotationDamping * dt);
    const Ref<VehicleController> car = target->Owner().Get<VehicleController>();
    const bool airborne = car && car->Enabled() && car->GroundedWheelCount() == 0;
    const float cameraHeight =
        Lerp(camera.Position().y, wantedHeight, (airborne ? airborneHeightDamping : heightDamping) * dt);
    // Only yaw and height are smoothed; the level distance is exact. At yaw 90 and distance 6 the
    // camera stands 6 towards -x.
    Vec3 position = followed - (AngleAxis(yaw, kUp) * kForward) * distance;
    position.y = cameraHeight;
    camera.SetPosition(position);
    camera.LookAt(followed + kUp * (height * viewHeightRatio));
}

void CameraMouseOrbit::Update(Transform& camera, Ref<Transform> target, Vec3) {
    if (!camTarget) camTarget = target;
    if (!gameCamera) gameCamera = camera;
    if (locked || !standartMode) return;
    const auto touches = Input::Touches();
    if (!touches.empty()) {
        const Touch& touch = touches.front();
        if (!Ui::PointerOverUi(touch.id)) {
            if (touch.phase == TouchPhase::Began) {
                // The first move is then measured from this touch and not from where the last drag
                // ended.
                lastPos_ = touch.position;
            } else if (touch.phase == TouchPhase::Moved) {
                delta_ = touch.position - lastPos_;
                lastPos_ = touch.position;
            }
        }
    }
    if (!target) return;
    xPhaseTarget_ += delta_.x * xSensitivity;
    // The vertical phase is a height above the target, while the horizontal one is an angle in
    // radians and may grow past a full turn.
    yPhaseTarget_ = Clamp(yPhaseTarget_ - delta_.y * ySensitivity, yMinHeight, yMaxHeight);
    Tween::To(owner_, xPhase_, xPhaseTarget_, 1.5f);
    Tween::To(owner_, yPhase_, yPhaseTarget_, 1.5f);
    const Vec3 centre = target->Position();
    camera.SetPosition(centre + Vec3(std::sin(xPhase_) * radius, yPhase_, std::cos(xPhase_) * radius));
    camera.LookAt(centre);
    // Shifting after LookAt keeps the rotation, so the target sits beside the middle of the
    // picture.
    camera.SetPosition(camera.Position() - camera.Right() * xShift);
    // A finger at rest sends no move, and the old delta would go on turning the camera.
    delta_ = Vec2(0);
}

void CameraLookAt::Initialize(Transform& camera) { camera_ = camera.Owner().Get<Camera>(); }

// Starts from the camera's present place and keeps its field of view for OnDisable to restore.
void CameraLookAt::OnEnable(Transform& camera, Ref<Transform>, Vec3) {
    position_ = camera.Position();
    if (camera_) fov_ = savedFov_ = camera_->fieldOfView;
}

void CameraLookAt::Update(Transform& camera, Ref<Transform> target, Vec3 offset) {
    const float dt = Time::Delta();
    if (enableMovement) {
        const float step = movementSpeed * dt;
        Vec3 flatForward = camera.Forward();
        // Forward movement stays level even when the camera looks down at the target.
        flatForward.y = 0;
        position_ += step * GetInputForAxis(forwardAxis) * Normalized(flatForward) +
                     step * GetInputForAxis(sidewaysAxis) * camera.Right() +
                     step * GetInputForAxis(verticalAxis) * camera.Up();
    }
    camera.SetPosition(Lerp(camera.Position(), position_, movementDamping * dt));
    if (target) {
        const Vec3 look = target->Position() + offset - camera.Position();
        if (glm::length(look) > 1e-5f) {
            // The clamp stops a long frame from overshooting: damping 6 over 0.5 s gives 3, cut to
            // 1.
            camera.SetRotation(Slerp(camera.Rotation(), LookRotation(look), Clamp01(damping * dt)));
        }
    }
    if (camera_) {
        fov_ = Clamp(fov_ - GetInputForAxis(fovAxis) * fovSpeed, minFov, maxFov);
        camera_->fieldOfView = Lerp(camera_->fieldOfView, fov_, fovDamping * dt);
    }
}

void CameraLookAt::OnDisable(Transform&, Ref<Transform>, Vec3) {
    if (camera_) camera_->fieldOfView = savedFov_;
}

}  // namespace dustline
