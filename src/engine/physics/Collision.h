#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace dustline {

class Collider;
class Rigidbody;

/// What `Component::OnCollisionEnter` is told when two colliders first touch.
struct Collision {
    /// The other side.
    Ref<Collider> collider;
    /// The other side's body; empty for a static collider.
    Ref<Rigidbody> rigidbody;
    Vec3 point;  // world, on the surfaces' meeting
    /// Unit length, from the other collider towards this one.
    Vec3 normal;
    /// This side's velocity less the other's at the point, m/s.
    Vec3 relativeVelocity;
};

}  // namespace dustline
