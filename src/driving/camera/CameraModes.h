#pragma once

#include <string>

#include "engine/scene/Transform.h"

namespace dustline {

class Camera;
class Component;
class VehicleViewConfig;

namespace Behaviour {

/// One way of moving the in-level camera. The rig, not the engine, calls these; each does nothing unless a mode
/// overrides it.
class CameraMode {
public:
    virtual ~CameraMode() = default;
    virtual void SetViewConfig(const VehicleViewConfig& /*view*/) {}
    virtual void Initialize(Transform& /*camera*/) {}
    virtual void OnEnable(Transform& /*camera*/, Ref<Transform> /*target*/, Vec3 /*offset*/) {}
    virtual void Reset(Transform& /*camera*/, Ref<Transform> /*target*/, Vec3 /*offset*/) {}
    virtual void Update(Transform& /*camera*/, Ref<Transform> /*target*/, Vec3 /*offset*/) {}
    virtual void OnDisable(Transform& /*camera*/, Ref<Transform> /*target*/, Vec3 /*offset*/) {}
    virtual void AcquireOrbitCameraTarget(Ref<Transform> /*target*/) {}

    /// 0 for an empty name, else the engine's value of that input axis.
    static float GetInputForAxis(const std::string& axis);
};

}  // namespace Behaviour

/// A fixed mount: the camera takes the pose of the mount point, or else of the target.
class CameraAttachTo : public Behaviour::CameraMode {
public:
    Ref<Transform> attachTarget;

    void SetViewConfig(const VehicleViewConfig& view) override;
    void Update(Transform& camera, Ref<Transform> target, Vec3 offset) override;
};

/// The chase camera: behind the target along its heading, damped in height and turn.
class CameraSmoothFollow : public Behaviour::CameraMode {
public:
    float distance = 10;
    float height = 5;
    float viewHeightRatio = 0.5f;
    float heightDamping = 2;
    /// While the car has no wheel on the ground: the camera rises after it more slowly, so that a jump shows.
    float airborneHeightDamping = 0.6f;
    float rotationDamping = 3;
    bool followVelocity = false;
    float velocityDamping = 5;

    void SetViewConfig(const VehicleViewConfig& view) override;
    void Reset(Transform& camera, Ref<Transform> target, Vec3 offset) override;
    void Update(Transform& camera, Ref<Transform> target, Vec3 offset) override;

private:
    Vec3 smoothLastPos_{0};
    Vec3 smoothVelocity_{0};
    float smoothTargetAngle_ = 0;
};

/// The top camera: a finger dragged over the scene circles the camera about the target and raises or lowers it.
class CameraMouseOrbit : public Behaviour::CameraMode {
public:
    explicit CameraMouseOrbit(const Component& owner) : owner_(owner) {}

    Ref<Transform> camTarget;
    Ref<Transform> gameCamera;
    float radius = 12;
    float xSensitivity = 0.1f;
    float ySensitivity = 0.1f;
    float yMaxHeight = 20;
    float yMinHeight = 2;
    float xShift = 0;
    bool standartMode = true;
    bool locked = false;

    void AcquireOrbitCameraTarget(Ref<Transform> target) override { camTarget = target; }
    void Update(Transform& camera, Ref<Transform> target, Vec3 offset) override;

    /// Where the tweens take the angle round the target (radians) and the height.
    float XPhaseTarget() const { return xPhaseTarget_; }
    float YPhaseTarget() const { return yPhaseTarget_; }

private:
    const Component& owner_;  // runs the tweens
    Vec2 lastPos_{0};
    Vec2 delta_{0};
    float xPhase_ = 0, yPhase_ = 0, xPhaseTarget_ = 0, yPhaseTarget_ = 0;
    friend class VehicleCameraController;  // whose scene data may set where the orbit starts
};

/// A standing camera that turns toward the target, with a zoom on the scroll wheel.
class CameraLookAt : public Behaviour::CameraMode {
public:
    float damping = 6;
    float minFov = 10;
    float maxFov = 60;
    float fovSpeed = 20;
    float fovDamping = 4;
    std::string fovAxis = "Mouse ScrollWheel";
    bool enableMovement = false;
    float movementSpeed = 2;
    float movementDamping = 5;
    std::string forwardAxis, sidewaysAxis, verticalAxis;

    void Initialize(Transform& camera) override;
    void OnEnable(Transform& camera, Ref<Transform> target, Vec3 offset) override;
    void Update(Transform& camera, Ref<Transform> target, Vec3 offset) override;
    void OnDisable(Transform& camera, Ref<Transform> target, Vec3 offset) override;

private:
    Ref<Camera> camera_;
    Vec3 position_{0};
    float fov_ = 60;
    float savedFov_ = 60;
};

}  // namespace dustline
