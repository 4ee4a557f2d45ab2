/*
 * Moves the camera by the target's own displacement, aims it, then turns it about the target.
 * prePosition carries the target's position between frames; Reset seeds it, since a stale value
 * would throw the camera by the whole difference.
 */
#include "driving/camera/SuccessCameraController.h"

#include "engine/core/Time.h"
#include "engine/scene/Members.h"

namespace dustline {
namespace {

const Registered<SuccessCameraController> kSuccessCameraController;

constexpr float kTurn = 0.5f;  // degrees a frame, times the time scale

}  // namespace

void SuccessCameraController::Describe(Members& members) {
    members.Field("Target", Target);
    members.Field("prePosition", prePosition);
}

void SuccessCameraController::Reset() {
    if (!Target) return;
    prePosition = Target->Position();
    GetTransform().LookAt(prePosition);
}

void SuccessCameraController::OnUpdate() {
    if (!Target) return;
    Transform& camera = GetTransform();
    const Vec3 at = Target->Position();
    camera.SetPosition(camera.Position() + (at - prePosition));
    camera.LookAt(at);
    // At time scale 1 and 60 frames a second this makes 30 degrees a second; scale 0 stops the
    // circling.
    camera.RotateAround(at, kUp, kTurn * Time::Scale());
    prePosition = at;
}

}  // namespace dustline
