/*
 * Watches the car for a fall and fails the run when one lasts long enough. While a wheel touches
 * the ground the view notes the camera's pose; while the car drops fast it counts a timer down,
 * and at zero it signals its mediator. The mediator supplies the wheels, and on the signal sends
 * the camera back to the noted pose, reports the failure and then frees the car, in that order.
 */
#include "driving/run/FallController.h"

#include <algorithm>

#include "driving/camera/VehicleCameraController.h"
#include "driving/run/FailData.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"
#include "engine/tween/Tween.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelCollider.h"
#include "frame/events/GameEvent.h"

namespace dustline {
namespace {

const Registered<FallController> kFallController;

constexpr float kCameraReturn = 1;  // s for the camera to go back to its last view of the car on the ground

}  // namespace

void FallController::Describe(Members& members) {
    members.Field("camLastPos", camLastPos);
    members.Field("camLastQuat", camLastQuat);
    members.Field("wheels", wheels);
    members.Field("maxFallTimer", maxFallTimer);
    members.Field("fallingSpeed", fallingSpeed);
}

void FallController::OnUpdate() {
    // Wheels may be destroyed while the list still holds them, so only live references are asked;
    // with none left nothing is judged.
    std::vector<Ref<WheelCollider>> live;
    std::copy_if(wheels.begin(), wheels.end(), std::back_inserter(live), [](const auto& wheel) { return bool(wheel); });
    if (live.empty()) return;
    const bool grounded = std::any_of(live.begin(), live.end(), [](const auto& wheel) { return wheel->IsGrounded(); });
    const Ref<Rigidbody> body = live.front()->Owner().GetInParents<Rigidbody>();
    // Downwards is negative: with `fallingSpeed` 4, a velocity of -5 counts as dropping and -3
    // does not. A kinematic body is held in place and never counts.
    const bool dropping = body && !body->IsKinematic() && body->Velocity().y < -fallingSpeed;
    if (grounded) {
        fallTimer = maxFallTimer;
        isFall = false;
        if (Ref<SceneObject> camera = Scenes::FindWithTag("MainCamera")) {
            camLastPos = camera->GetTransform().Position();
            camLastQuat = camera->GetTransform().Rotation();
        }
        return;
    }
    // Slowing in the air refills the timer but leaves `isFall` set, so one fall is not reported
    // twice; only ground contact arms it again.
    if (!dropping) {
        fallTimer = maxFallTimer;
        return;
    }
    fallTimer -= Time::Delta();
    if (fallTimer <= 0 && !isFall) {
        isFall = true;
        dispatcher.Dispatch(kResultEvent);
    }
}

void FallControllerMediator::OnRegister() {
    Listen(view->dispatcher, kResultEvent, &FallControllerMediator::OnResult);
    Listen(GameEvent::StartLevel, &FallControllerMediator::OnStartLevel);
    // The car may be there already, with no StartLevel still to come.
    OnStartLevel();
}

void FallControllerMediator::OnStartLevel() {
    if (!view->wheels.empty()) return;
    if (Ref<SceneObject> car = vehicleModel->Vehicle()) {
        if (Ref<VehicleController> controller = car->Get<VehicleController>()) view->wheels = controller->Wheels();
    }
}

void FallControllerMediator::OnResult() {
    // FailedCommand ignores failures outside Playing too; without this test the camera would leave
    // the car though no failure followed.
    if (gameModel->State() != GameState::Playing) return;
    Ref<SceneObject> car = vehicleModel->Vehicle();
    if (Ref<SceneObject> camera = Scenes::FindWithTag("MainCamera")) {
        if (Ref<VehicleCameraController> rig = camera->Get<VehicleCameraController>()) {
            // The rig must let go first, or it would pull against the tweens below.
            rig->SetEnabled(false);
            rig->SetTarget(nullptr);
        }
        if (Ref<CapsuleCollider> capsule = camera->Get<CapsuleCollider>()) capsule->SetEnabled(false);
        Tween::Move(camera->GetTransform(), view->camLastPos, kCameraReturn);
        Tween::Rotate(camera->GetTransform(), view->camLastQuat, kCameraReturn);
    }
    Dispatch(GameEvent::Failed, FailData{FailType::Exploded, car ? car->GetTransform().Position() : Vec3(0)});
    // The failure holds the car still; it falls on out of the camera's sight.
    if (car) {
        if (Ref<Rigidbody> body = car->Get<Rigidbody>()) body->SetKinematic(false);
        if (Ref<VehicleController> controller = car->Get<VehicleController>()) controller->SetEnabled(true);
    }
}

}  // namespace dustline
