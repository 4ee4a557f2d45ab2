#include "driving/camera/SuccessCameraController.h"

#include "engine/core/Time.h"
#include "engine/scene/Members.h"

namespace dustline {
namespace {
const Registered<SuccessCameraController> kSuccessCameraController;
}

void SuccessCameraController::Describe(Members& members) { members.Field("Target", Target); }

void SuccessCameraController::Reset() {
    if (!Target) return;
    prePosition_ = Target->Position();
    GetTransform().LookAt(prePosition_);
}

void SuccessCameraController::OnUpdate() {
    if (!Target) return;
    Transform& camera = GetTransform();
    const Vec3 at = Target->Position();
    camera.SetPosition(camera.Position() + (at - prePosition_));
    camera.LookAt(at);
    camera.RotateAround(at, kUp, 0.5f * Time::Scale());
    prePosition_ = at;
}

}  // namespace dustline
