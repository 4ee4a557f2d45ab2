#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace dustline {

enum class ForceMode {
    Force,          // N, over the step
    Acceleration,   // m/s², over the step, whatever the mass
    Impulse,        // N·s, at once
    VelocityChange  // m/s, at once, whatever the mass
};

/// Moves its object under forces, collisions and gravity. Its shape is made of the colliders on its object and below
/// it that have no body of their own. Transform changes made by others move it at the next step.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return mass_; }  // kg
    void SetMass(float mass);
    /// Per second, slowing the linear and the angular motion.
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    /// Moved only by its transform and `MovePosition`; it pushes dynamic bodies and feels no force.
    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    /// In the object's own space. Unless it is set, the middle of the shape.
    Vec3 CenterOfMass() const;
    void SetCenterOfMass(Vec3 local);
    void ResetCenterOfMass();
    /// World space, where the centre of mass lies.
    Vec3 WorldCenterOfMass() const;

    /// The pose of the last step, which the drawn pose trails by up to one step.
    Vec3 Position() const;
    Quat Rotation() const;
    /// m/s, world.
    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    /// Degrees per second about each world axis.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 degreesPerSecond);
    /// m/s of the body's material at a world point.
    Vec3 PointVelocity(Vec3 worldPoint) const;

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    /// About the world axes; in N·m for `ForceMode::Force`.
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// Pushes the centre of mass away from `origin`, fading to nothing at `radius` (0: no fading).
    /// `upwardsModifier` lowers the origin by that many metres, which lifts what it pushes.
    void AddExplosionForce(float force, Vec3 origin, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    /// A kinematic body moves there in the next step, pushing what is in its way; any other is placed there.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void Describe(Members& members) override;
    void OnFieldsChanged() override;

    /// The physics engine's state of this body.
    struct State;
    State& Internal() const { return *state_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool customCenter_ = false;
    Vec3 centerOfMass_;
    std::unique_ptr<State> state_;
};

}  // namespace dustline
