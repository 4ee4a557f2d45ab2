#pragma once

// The physics engine's side of bodies and colliders, shared by the physics sources. Not for other folders.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btActionInterface;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace dustline {

struct Collider::State {
    explicit State(Collider& collider) : self(collider) {}
    ~State();

    Collider& self;
    bool registered = false;
    bool dirty = true;  // the shape or the placement must be rebuilt
    /// The body whose shape holds this collider; null for a static collider or a trigger.
    Rigidbody* body = nullptr;
    /// The body that a trigger follows; null when it stands alone.
    Rigidbody* follows = nullptr;
    int child = -1;  // its index in the body's shape
    std::shared_ptr<btCollisionShape> shape;
    /// Its own object, for a static collider or a trigger.
    std::unique_ptr<btCollisionObject> object;
    std::uint32_t revision = 0;  // of the transform when it was last placed
    Vec3 scale{1};
    int layer = 0;
};

struct Rigidbody::State {
    explicit State(Rigidbody& rigidbody) : self(rigidbody) {}
    ~State();

    Rigidbody& self;
    bool registered = false;
    bool dirty = true;
    std::unique_ptr<btRigidBody> body;
    std::shared_ptr<btCollisionShape> shape;
    std::vector<Collider*> children;                       // by their index in the shape
    std::vector<std::shared_ptr<btCollisionShape>> parts;  // their shapes, kept for as long as the shape uses them
    Vec3 center;                                           // the centre of mass along the object's axes, m
    std::uint32_t revision = 0;                            // of the transform after physics last wrote it
    // The object's pose at the last two steps.
    Vec3 position, lastPosition;
    Quat rotation, lastRotation;
    bool blended = false;  // its transform shows a pose between the two
    // Its speeds before the step, with which contacts report how they came about.
    Vec3 velocityBefore, spinBefore;
    std::optional<Vec3> customCenter;
    bool awake = false;  // never sleeps
    /// What acts on the body before each step, such as its wheels; dropped with the body.
    btActionInterface* action = nullptr;
    bool moveTo = false;  // a move was asked for
    Vec3 movePosition;
    Quat moveRotation;
};

namespace PhysicsWorld {

/// Null outside Start and ShutDown.
btDiscreteDynamicsWorld* World();
/// Builds what is pending, so that a body or a query sees the latest colliders.
void Sync();
/// Null when the physics is not running or the body has no state in it yet.
btRigidBody* BodyOf(const Rigidbody& rigidbody);

void Add(Collider& collider);
void Remove(Collider& collider);
void Add(Rigidbody& rigidbody);
void Remove(Rigidbody& rigidbody);
/// A shape, a body's settings or a collider's placement has changed.
void Changed();
/// A collider's friction or bounciness has changed; nothing needs rebuilding.
void MaterialChanged(const Collider& collider);
/// The collider that a query or a contact found on an object, given the child index reported with it.
Collider* ColliderOf(const btCollisionObject* object, int child);
Rigidbody* RigidbodyOf(const btCollisionObject* object);
/// Whether a query that asked for these layers and triggers sees the collider.
bool Sees(const Collider& collider, LayerMask mask, bool triggers);

/// Raised on every start, so that what was made for an earlier world is known to be gone.
int Generation();

}  // namespace PhysicsWorld
}  // namespace dustline
