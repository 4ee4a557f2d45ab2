#pragma once

// How colliders become the physics engine's shapes. Not for other folders.

#include <memory>

#include "engine/physics/Collider.h"

class btCollisionShape;

namespace dustline {

/// A matrix split into a place, a rotation and a scale; a mirrored matrix has a negative x scale.
struct Placement {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1};
};
Placement Decompose(const Mat4& matrix);

/// The shape with `scale` baked in. A mesh becomes its convex hull when `moving`. Triangle meshes are shared
/// between the colliders that use the same mesh at the same scale.
std::shared_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, Vec3 scale, bool moving);

}  // namespace dustline
