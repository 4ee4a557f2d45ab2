/*
 * Keeps four camera modes side by side and runs the current one late in the frame. The key, a
 * level load and the vehicle model only write the mode field; OnLateUpdate compares it with the
 * mode that ran last and does the hand-over there. A new target is noticed in the same way,
 * through prevTarget_. The centre of mass offset is worked out before the mode runs, so that the
 * mode gets one matching this frame's pose. The trigger callbacks work apart from this loop and
 * switch renderers off and on.
 */
#include "driving/camera/VehicleCameraController.h"

#include "engine/vehicle/VehicleViewConfig.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"

namespace dustline {
namespace {

const Registered<VehicleCameraController> kVehicleCameraController;

constexpr const char* kLevelScene = "NewLevel";

// The mountains at the start and the finish of a level stay in sight.
bool NeverHidden(const std::string& name) {
    // A match on part of the name, so that a numbered copy such as "BitisDagi (1)" counts too.
    return name.find("BaslangicDagi") != std::string::npos || name.find("BitisDagi") != std::string::npos;
}

// The object's own renderer comes first, then the first one found through its children in order;
// null if there is none. Only one renderer is returned, so entering and leaving must both choose
// by this order to hide and show the same one.
Ref<Renderer> OwnOrChildRenderer(const SceneObject& object) {
    if (Ref<Renderer> own = object.Get<Renderer>()) return own;
    for (const Transform* child : object.GetTransform().Children()) {
        if (Ref<Renderer> found = child->Owner().GetInChildren<Renderer>()) return found;
    }
    return nullptr;
}

}  // namespace

// The orbit mode keeps a reference to this rig to run its tweens on, so the rig must stay at the
// same address.
VehicleCameraController::VehicleCameraController() : mouseOrbit(*this) {}

Behaviour::CameraMode& VehicleCameraController::ModeRecord(Mode which) {
    switch (which) {
        case Mode::AttachTo: return attachTo;
        case Mode::MouseOrbit: return mouseOrbit;
        case Mode::LookAt: return lookAt;
        case Mode::SmoothFollow: break;
    }
    // Also the answer for a value outside the enum, so the caller gets a usable mode in any case.
    return smoothFollow;
}

void VehicleCameraController::Describe(Members& members) {
    members.Field("mode", mode);
    members.Field("target", target);
    members.Field("followCenterOfMass", followCenterOfMass);
    members.Field("changeCameraKey", changeCameraKey);
    // The modes are not components, so their settings are listed here, flat, under the rig's own
    // names.
    members.Field("distance", smoothFollow.distance);
    members.Field("height", smoothFollow.height);
    members.Field("viewHeightRatio", smoothFollow.viewHeightRatio);
    members.Field("heightDamping", smoothFollow.heightDamping);
    members.Field("airborneHeightDamping", smoothFollow.airborneHeightDamping);
    members.Field("rotationDamping", smoothFollow.rotationDamping);
    members.Field("orbitRadius", mouseOrbit.radius);
    members.Field("orbitPhase", mouseOrbit.xPhase_);
    members.Field("orbitPhaseTarget", mouseOrbit.xPhaseTarget_);
    members.Field("orbitHeight", mouseOrbit.yPhase_);
    members.Field("orbitHeightTarget", mouseOrbit.yPhaseTarget_);
    members.Field("attachTarget", attachTo.attachTarget);
}

void VehicleCameraController::OnEnable() {
    // Set before anything else: AdquireTarget ends in ResetCamera, which does nothing while this
    // is null.
    transform_ = &GetTransform();
    cameraModes_ = {&attachTo, &smoothFollow, &mouseOrbit, &lookAt};
    built_ = true;
    for (Behaviour::CameraMode* record : cameraModes_) {
        record->Initialize(*transform_);
        record->AcquireOrbitCameraTarget(target);
    }
    // The body must be found before the offset can be computed from it. The reset inside this call
    // still uses the earlier offset; the one below repeats it with the fresh offset.
    AdquireTarget();
    ComputeTargetOffset();
    prevTarget_ = target;
    ModeRecord(mode).OnEnable(*transform_, target, targetOffset_);
    ModeRecord(mode).Reset(*transform_, target, targetOffset_);
    // With both previous values matching the current ones, the first late update does not enable
    // the mode a second time.
    prevMode_ = mode;
}

void VehicleCameraController::OnDisable() {
    if (transform_) ModeRecord(mode).OnDisable(*transform_, target, targetOffset_);
}

void VehicleCameraController::OnFirstFrame() {
    Scenes::Loaded().Connect(*this, [this](const Scene& scene, LoadMode loadMode) { OnSceneLoaded(scene, loadMode); });
}

void VehicleCameraController::OnSceneLoaded(const Scene& scene, LoadMode) {
    if (scene.Name() == kLevelScene) mode = Mode::SmoothFollow;
}

void VehicleCameraController::NextCameraMode() {
    if (!Running()) return;
    const int next = static_cast<int>(mode) + 1;
    // Past the last mode it wraps round: LookAt is 3, the next is 4, which becomes 0, AttachTo.
    mode = static_cast<Mode>(next >= kModeCount ? 0 : next);
}

void VehicleCameraController::ResetCamera() {
    if (Running() && transform_) ModeRecord(mode).Reset(*transform_, target, targetOffset_);
}

void VehicleCameraController::SetViewConfig(const VehicleViewConfig& view) {
    for (Behaviour::CameraMode* record : cameraModes_) {
        // The table holds nulls until OnEnable fills it, so a view given before then has no
        // effect.
        if (record) record->SetViewConfig(view);
    }
}

void VehicleCameraController::AdquireTarget() {
    // The fixed mount sits where the car's own view configuration puts it: a driver's eye or a bonnet camera.
    if (target) {
        if (const Ref<VehicleViewConfig> view = target->Owner().Get<VehicleViewConfig>()) attachTo.SetViewConfig(*view);
    }
    if (followCenterOfMass && target) {
        targetRigidbody_ = target->Owner().Get<Rigidbody>();
        // Read once for a target, in its local space; a centre of mass moved later is not picked
        // up until the target is acquired again.
        if (targetRigidbody_) localTargetOffset_ = targetRigidbody_->CenterOfMass();
    } else {
        targetRigidbody_ = nullptr;
    }
    ResetCamera();
}

void VehicleCameraController::ComputeTargetOffset() {
    if (followCenterOfMass && targetRigidbody_ && target) {
        // Turned with the car each time, as its tilt changes: a centre 0.5 m below the origin lies
        // 0.5 m above it once the car is on its roof.
        targetOffset_ = target->TransformDirection(localTargetOffset_);
    } else {
        targetOffset_ = Vec3(0);
    }
}

void VehicleCameraController::SetMode(ICameraRig::Mode wanted) {
    // Any request other than the orbit gives the chase camera; the other two modes cannot be
    // reached through this interface.
    mode = wanted == ICameraRig::Mode::MouseOrbit ? Mode::MouseOrbit : Mode::SmoothFollow;
}

void VehicleCameraController::SetFollowView(float distance, float height, float viewHeightRatio) {
    smoothFollow.distance = distance;
    smoothFollow.height = height;
    smoothFollow.viewHeightRatio = viewHeightRatio;
}

void VehicleCameraController::OnLateUpdate() {
    if (!transform_) return;
    if (target != prevTarget_) {
        AdquireTarget();
        prevTarget_ = target;
    }
    ComputeTargetOffset();
    if (Input::KeyPressed(changeCameraKey)) NextCameraMode();
    if (mode != prevMode_) {
        // The old mode is closed before the new one opens, as both work on the same camera. A mode
        // asked for and replaced between two late updates gets none of these calls.
        ModeRecord(prevMode_).OnDisable(*transform_, target, targetOffset_);
        ModeRecord(mode).OnEnable(*transform_, target, targetOffset_);
        ModeRecord(mode).Reset(*transform_, target, targetOffset_);
        prevMode_ = mode;
    }
    ModeRecord(mode).Update(*transform_, target, targetOffset_);
}

void VehicleCameraController::OnTriggerEnter(Collider& other) {
    if (mode != Mode::SmoothFollow) return;
    SceneObject& object = other.Owner();
    if (object.Tag() == "Player") return;
    if (Ref<Renderer> own = object.Get<Renderer>()) {
        if (!NeverHidden(object.Name())) own->SetEnabled(false);
        // A kept mountain ends here too, without a search of its children.
        return;
    }
    if (Ref<Renderer> child = OwnOrChildRenderer(object)) child->SetEnabled(false);
}

void VehicleCameraController::OnTriggerExit(Collider& other) {
    if (mode != Mode::SmoothFollow) return;
    SceneObject& object = other.Owner();
    if (object.Tag() == "Player") return;
    if (Ref<Renderer> renderer = OwnOrChildRenderer(object)) renderer->SetEnabled(true);
}

}  // namespace dustline
