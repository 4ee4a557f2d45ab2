#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace dustline {

class Mesh;
class Rigidbody;

/// What a collider is made of, in its object's own space before the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vec3 size{1};         // m, a box's full extents
    float radius = 0.5f;  // m, a sphere's or capsule's
    float height = 2;     // m, a capsule's from end to end
    int axis = 1;         // a capsule's length runs along x (0), y (1) or z (2)
    std::shared_ptr<const Mesh> mesh;
    bool convex = false;  // a mesh as its convex hull, which a moving body needs
};

/// A shape for collisions and queries. Without a body above it, it stands still where its object is, and follows the
/// object only when the object is moved. The object's scale, mirrored or not, is part of the shape.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    /// Reports what enters and leaves it, and stops nothing.
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    /// m, in the object's space.
    Vec3 Center() const { return center_; }
    void SetCenter(Vec3 center);
    /// 0 slides like ice, 1 grips like rubber on rock; higher grips more.
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    /// 0 keeps nothing of the speed into a surface, 1 keeps all of it.
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    /// The nearest body at or above this object; empty for a static collider.
    Ref<Rigidbody> AttachedRigidbody() const;
    /// World space, as of the last step.
    Bounds WorldBounds() const;

    virtual ColliderShape Shape() const = 0;
    /// Rebuilds the shape at the next step.
    void ShapeChanged();

    void Describe(Members& members) override;
    void OnFieldsChanged() override { ShapeChanged(); }

    /// The physics engine's state of this collider.
    struct State;
    State& Internal() const { return *state_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool trigger_ = false;
    Vec3 center_;
    float friction_ = 0.6f;
    float bounciness_ = 0;
    std::unique_ptr<State> state_;
};

}  // namespace dustline
