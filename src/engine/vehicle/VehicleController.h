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
    /// Degrees, the steered wheels' full lock when the car stands or creeps.
    float maxSteerAngle = 30;
    /// Seconds in which the steering goes from straight ahead to full lock, and back from full lock. A steer that
    /// is let go comes back quicker than it goes in, so a held key turns the car more the longer it is held and a
    /// released one stops turning it at once.
    float steerTime = 0.25f;
    float steerReturnTime = 0.12f;
    /// m/s², how hard full lock turns the car at speed: the faster it goes, the less its wheels turn, so that the
    /// full steering takes a bend of radius v² / steerGrip and a short steer corrects by a few degrees.
    float steerGrip = 9;
    /// m/s², what slows a rolling car: the tyres always, and the engine with the throttle let go (the whole of it
    /// at top speed, less as the car slows).
    float rollingResistance = 0.3f;
    float engineBraking = 2.5f;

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
    /// Where the steering stands now, -1 to 1: it follows the input at the steering's own pace.
    float SteerShare() const { return steerShare_; }
    /// Degrees of the steered wheels at full steering at the car's speed now.
    float SteerLimit() const;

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
    float steerShare_ = 0;    // -1 to 1
    float steerAngle_ = 0;    // degrees, where the steered wheels point now
    float wheelBase_ = 2.7f;  // m, from the rearmost to the foremost wheel
    Vec3 holdAt_;             // where a held car is kept
};

}  // namespace dustline
