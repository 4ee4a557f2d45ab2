#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"

namespace dustline {

class Collider;
class Rigidbody;

/// Whether a query sees trigger colliders.
enum class Triggers { Ignore, Hit };

struct RaycastHit {
    Vec3 point;
    Vec3 normal;         // unit length, facing the ray's origin
    float distance = 0;  // m from the ray's origin
    Ref<Collider> collider;
    /// Empty for a static collider.
    Ref<Rigidbody> rigidbody;
};

/// Rigid bodies, colliders and queries, stepped at 50 Hz by the engine's loop.
/// A trigger notices the colliders that are not triggers; two objects without a body never notice each other.
namespace Physics {

void Start();
/// One step of `Time::kPhysicsStep`, then the trigger and collision calls of that step.
void Step();
/// Once a frame after the steps: poses each moving body between its last two steps by `Time::PhysicsBlend`.
void Interpolate();
void ShutDown();

/// m/s²; (0, -9.81, 0) at start.
Vec3 Gravity();
void SetGravity(Vec3 gravity);

/// The nearest hit within `maxDistance` on a layer of `mask`.
bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit, Triggers triggers = Triggers::Ignore);
inline bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
    return Raycast(ray, maxDistance, LayerMask{}, hit);
}
/// Every collider that the ray crosses, nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask mask = {},
                                   Triggers triggers = Triggers::Ignore);
/// The colliders whose shapes reach into the sphere.
std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, LayerMask mask = {},
                                         Triggers triggers = Triggers::Ignore);

/// Colliders on the two layers pass through each other and never notice one another. All pairs collide at start.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool LayersCollide(int layerA, int layerB);

}  // namespace Physics
}  // namespace dustline
