#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace dustline {

class Collider;
class VehicleController;

/// Where a wheel touches the ground.
struct WheelHit {
    Vec3 point;   // world
    Vec3 normal;  // of the ground, unit length
    Ref<Collider> collider;
    float force = 0;         // N, the suspension's push along the normal
    float forwardSlip = 0;   // m/s of the tyre against the ground along its heading
    float sidewaysSlip = 0;  // m/s across it
};

/// One wheel of a `VehicleController`: a ray downwards from its object's place on the car, a spring, and a tyre.
/// Its object is a child of the car; its tyre's object turns, steers and rides the suspension. A disabled wheel
/// neither carries nor drives the car.
class WheelCollider final : public Component {
public:
    float radius = 0.42f;             // m
    float suspensionRest = 0.45f;     // m, from the object down to the wheel's centre
    float suspensionStiffness = 30;   // per s², times the car's mass for N per m of compression
    float dampingCompression = 2.5f;  // per s, times the car's mass
    float dampingRelaxation = 3.5f;   // per s, times the car's mass
    float friction = 2;               // grip before it slides, times the car's tyre friction
    float rollInfluence = 0.1f;       // 0 keeps sideways forces from rolling the car, 1 applies them in full
    bool steers = false;
    bool driven = true;
    bool handbrake = false;  // held by the handbrake
    /// The visible tyre; it need not be a child of this object.
    Ref<Transform> tyre;

    bool IsGrounded() const { return grounded_; }
    /// False in the air.
    bool GetGroundHit(WheelHit& hit) const;
    /// Degrees, to the right of the car's heading.
    float SteerAngle() const { return steerAngle_; }
    /// Revolutions a minute; negative rolls backwards.
    float Rpm() const { return rpm_; }
    /// m from the object to the wheel's centre, up to `suspensionRest` and a little more.
    float SuspensionLength() const { return suspensionLength_; }

    void Describe(Members& members) override;

private:
    friend class VehicleController;

    bool grounded_ = false;
    WheelHit hit_;
    float steerAngle_ = 0;
    float rpm_ = 0;
    float suspensionLength_ = 0;
};

}  // namespace dustline
