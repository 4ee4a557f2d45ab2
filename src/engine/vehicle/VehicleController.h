#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace dustline {

class RaycastWheels;
class Rigidbody;
class WheelCollider;

/// Drives a car: a `Rigidbody` on its object and the `WheelCollider`s below it. Inputs run from -1 to 1 and are
/// clamped; they keep their values until they are set again. Disabled, the car rolls freely as a plain body.
class VehicleController final : public Component {
public:
    VehicleController();
    ~VehicleController() override;

    // Inputs.
    /// Forwards; negative reverses.
    float throttle = 0;
    float brake = 0;      // 0 to 1
    float handbrake = 0;  // 0 to 1, on the handbrake wheels
    /// Negative to the left.
    float steering = 0;

    // Tuning.
    float maxDriveForce = 2200;  // N on each driven wheel
    /// How the drive force falls with speed: 0 keeps it whole almost to top speed, 1 lets it fall evenly to nothing
    /// there.
    float forceCurveShape = 0.5f;
    float maxSpeed = 30;         // m/s forwards
    float maxReverseSpeed = 8;   // m/s
    float maxBrakeForce = 3000;  // N on each wheel
    /// Times each wheel's own friction.
    float tireFriction = 1;
    float maxSteerAngle = 30;  // degrees
    /// Degrees a second at which the front wheels turn towards the steering input.
    float steerSpeed = 120;

    /// Stops the car at that pose.
    void ResetTo(Vec3 position, Quat rotation);
    void ResetTo(Vec3 position, Vec3 eulerAngles) { ResetTo(position, FromEuler(eulerAngles)); }

    /// m/s along the car's heading; negative backwards.
    float Speed() const;
    float SpeedKmh() const { return Speed() * 3.6f; }
    /// The engine's revs, 0 at idle to 1 at its limit.
    float Revs() const { return revs_; }
    /// How hard the engine works, 0 to 1.
    float Load() const { return load_; }
    /// The wheels in their order below the car.
    const std::vector<Ref<WheelCollider>>& Wheels() const { return wheels_; }
    int GroundedWheelCount() const;
    /// A braked car that stands still is held where it is, even on a slope.
    bool Holding() const { return holding_; }

    void Describe(Members& members) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnPhysicsStep() override;
    void OnLateUpdate() override;

    std::vector<Ref<WheelCollider>> wheels_;
    float revs_ = 0;
    float load_ = 0;
    bool holding_ = false;
    std::unique_ptr<RaycastWheels> physics_;
    Ref<Rigidbody> body_;
    float steerAngle_ = 0;  // degrees, where the steered wheels point now
    Vec3 holdAt_;           // where a held car is kept
};

}  // namespace dustline
