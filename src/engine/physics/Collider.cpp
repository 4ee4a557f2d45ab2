/*
 * Holds the settings of the collider components and reports changes of them to PhysicsWorld. A
 * setter stores a value, cut to its range where it has one, then takes one of two ways:
 * ShapeChanged marks the collider, and the body it is part of, for rebuilding at the next
 * synchronisation, while friction and bounciness go to MaterialChanged at once. Enabling and
 * disabling add the collider to the physics world and take it out. Reads that depend on that
 * world's state call PhysicsWorld::Sync first.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Members.h"

namespace dustline {
namespace {

const Registered<BoxCollider> kBoxCollider;
const Registered<SphereCollider> kSphereCollider;
const Registered<CapsuleCollider> kCapsuleCollider;
const Registered<MeshCollider> kMeshCollider;

}  // namespace

Collider::Collider() : state_(std::make_unique<State>(*this)) {}
// Remove needs state_, which is still alive in the destructor's body; for a collider that is
// already disabled it returns at once.
Collider::~Collider() { PhysicsWorld::Remove(*this); }

void Collider::SetTrigger(bool trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    // A solid collider can be part of a body while a trigger keeps an object of its own, so the
    // change needs a rebuild.
    ShapeChanged();
}

void Collider::SetCenter(Vec3 center) {
    center_ = center;
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    friction_ = std::max(friction, 0.0f);
    PhysicsWorld::MaterialChanged(*this);
}

void Collider::SetBounciness(float bounciness) {
    bounciness_ = Clamp01(bounciness);
    PhysicsWorld::MaterialChanged(*this);
}

Ref<Rigidbody> Collider::AttachedRigidbody() const {
    PhysicsWorld::Sync();
    // A solid collider has its body in body, a trigger in follows. A collider with neither, such
    // as a disabled one, looks up through its parents instead.
    Rigidbody* body = state_->body ? state_->body : state_->follows;
    return body ? Ref<Rigidbody>(body) : Ref<Rigidbody>(Owner().GetInParents<Rigidbody>());
}

Bounds Collider::WorldBounds() const {
    PhysicsWorld::Sync();
    Bounds bounds;
    btVector3 low, high;
    if (state_->object) {
        state_->object->getCollisionShape()->getAabb(state_->object->getWorldTransform(), low, high);
    } else if (state_->body && state_->body->Internal().body && state_->child >= 0) {
        // A collider inside a body has no object of its own: its box is that of its child shape,
        // placed by the body's pose times the child's offset within it.
        const btRigidBody& body = *state_->body->Internal().body;
        const auto& compound = static_cast<const btCompoundShape&>(*body.getCollisionShape());
        compound.getChildShape(state_->child)
            ->getAabb(body.getWorldTransform() * compound.getChildTransform(state_->child), low, high);
    } else {
        // Neither form exists while the collider is disabled, so the bounds come back as
        // constructed.
        return bounds;
    }
    bounds.Add(Vec3(low.x(), low.y(), low.z()));
    bounds.Add(Vec3(high.x(), high.y(), high.z()));
    return bounds;
}

void Collider::ShapeChanged() {
    state_->dirty = true;
    if (state_->body) state_->body->Internal().dirty = true;
    PhysicsWorld::Changed();
}

void Collider::Describe(Members& members) {
    members.Field("isTrigger", trigger_);
    members.Field("center", center_);
    members.Field("friction", friction_);
    members.Field("bounciness", bounciness_);
}

void Collider::OnEnable() { PhysicsWorld::Add(*this); }
void Collider::OnDisable() { PhysicsWorld::Remove(*this); }

void BoxCollider::SetSize(Vec3 size) {
    // Signs are dropped: (-1, 2, 3) becomes (1, 2, 3).
    size_ = glm::abs(size);
    ShapeChanged();
}
ColliderShape BoxCollider::Shape() const { return {.kind = ColliderShape::Kind::Box, .size = size_}; }
void BoxCollider::Describe(Members& members) {
    Collider::Describe(members);
    members.Field("size", size_);
}

void SphereCollider::SetRadius(float radius) {
    radius_ = std::max(radius, 0.0f);
    ShapeChanged();
}
ColliderShape SphereCollider::Shape() const { return {.kind = ColliderShape::Kind::Sphere, .radius = radius_}; }
void SphereCollider::Describe(Members& members) {
    Collider::Describe(members);
    members.Field("radius", radius_);
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::max(radius, 0.0f);
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
    height_ = std::max(height, 0.0f);
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    // Thrown before anything is stored, so a refused axis leaves the old one in place.
    if (axis < 0 || axis > 2) throw Error("a capsule lies along axis 0, 1 or 2, not {}", axis);
    direction_ = axis;
    ShapeChanged();
}
ColliderShape CapsuleCollider::Shape() const {
    return {.kind = ColliderShape::Kind::Capsule, .radius = radius_, .height = height_, .axis = direction_};
}
void CapsuleCollider::Describe(Members& members) {
    Collider::Describe(members);
    members.Field("radius", radius_);
    members.Field("height", height_);
    members.Field("direction", direction_);
}

void MeshCollider::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}
void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}
ColliderShape MeshCollider::Shape() const {
    return {.kind = ColliderShape::Kind::Mesh, .mesh = mesh_, .convex = convex_};
}
void MeshCollider::Describe(Members& members) {
    Collider::Describe(members);
    members.Field("mesh", mesh_);
    members.Field("convex", convex_);
}

}  // namespace dustline
