#pragma once

#include <array>

#include "driving/camera/CameraModes.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "frame/vehicle/CameraRig.h"

namespace dustline {

class Rigidbody;
class Scene;
enum class LoadMode;

/// The in-level camera rig on the main camera: four ways of following the car, the current one run after every
/// other update. In the chase mode it hides the scenery that its trigger touches, so that the car stays in sight.
class VehicleCameraController final : public Component, public ICameraRig {
public:
    /// The index into the table of modes.
    enum class Mode { AttachTo, SmoothFollow, MouseOrbit, LookAt };
    static constexpr int kModeCount = 4;

    VehicleCameraController();

    Mode mode = Mode::SmoothFollow;
    Ref<Transform> target;
    bool followCenterOfMass = true;
    Key changeCameraKey = Key::C;
    CameraAttachTo attachTo;
    CameraSmoothFollow smoothFollow;
    CameraMouseOrbit mouseOrbit;
    CameraLookAt lookAt;

    /// The next mode, round the table; nothing while the rig is off.
    void NextCameraMode();
    void ResetCamera();
    void SetViewConfig(const VehicleViewConfig& view);
    /// Takes the target's body for its centre of mass, then resets the current mode.
    void AdquireTarget();
    void ComputeTargetOffset();
    /// The mode that ran last.
    Mode CurrentMode() const { return prevMode_; }
    Vec3 TargetOffset() const { return targetOffset_; }

    // What the vehicle model asks.
    void SetMode(ICameraRig::Mode wanted) override;
    void SetFollowView(float distance, float height, float viewHeightRatio) override;
    void SetTarget(Ref<Transform> newTarget) override { target = newTarget; }

    void Describe(Members& members) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;

private:
    void OnLateUpdate() override;
    Behaviour::CameraMode& ModeRecord(Mode which);
    void OnSceneLoaded(const Scene& scene, LoadMode loadMode);

    Transform* transform_ = nullptr;
    Mode prevMode_ = Mode::SmoothFollow;
    std::array<Behaviour::CameraMode*, kModeCount> cameraModes_{};
    bool built_ = false;
    Ref<Transform> prevTarget_;
    Ref<Rigidbody> targetRigidbody_;
    Vec3 localTargetOffset_{0};
    Vec3 targetOffset_{0};
};

}  // namespace dustline
