/*
 * Carries the component's settings, forces and speeds over to its Bullet body. Setters store a
 * field and call OnFieldsChanged, which marks the state dirty and tells PhysicsWorld, so Bullet
 * gets the setting later. Forces and speeds go straight to the body and are dropped when there is
 * none or it is kinematic. MovePosition and MoveRotation only leave a request in the state for the
 * next step.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"

namespace dustline {
namespace {

const Registered<Rigidbody> kRigidbody;

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// A body that can be pushed: one in the running physics that is not kinematic.
btRigidBody* Pushable(const Rigidbody& rigidbody) {
    btRigidBody* body = PhysicsWorld::BodyOf(rigidbody);
    if (!body || rigidbody.IsKinematic()) return nullptr;
    // Without this, a force or speed given to a sleeping body would not move it.
    body->activate(true);
    return body;
}

// The four modes are two choices: impulse or force, and scaled by mass or not. Bullet divides by
// the mass, so mass-free amounts are multiplied by it first: a VelocityChange of 3 m/s on 2 kg is
// an impulse of 6 N·s, which gives 3 m/s.
bool AtOnce(ForceMode mode) { return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange; }
bool MassFree(ForceMode mode) { return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange; }

}  // namespace

Rigidbody::Rigidbody() : state_(std::make_unique<State>(*this)) {}
// Members are destroyed after this body, so state_ is still there for Remove.
Rigidbody::~Rigidbody() { PhysicsWorld::Remove(*this); }

void Rigidbody::SetMass(float mass) {
    // Bullet takes a mass of zero to mean a body that cannot move, so 0 is stored as 0.0001.
    mass_ = std::max(mass, 1e-4f);
    OnFieldsChanged();
}
void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    OnFieldsChanged();
}
void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    OnFieldsChanged();
}
void Rigidbody::SetUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    OnFieldsChanged();
}
void Rigidbody::SetKinematic(bool kinematic) {
    // Setting the same value again must neither clear the speeds nor ask for a rebuild.
    if (kinematic == kinematic_) return;
    if (btRigidBody* body = kinematic ? PhysicsWorld::BodyOf(*this) : nullptr) {  // it keeps no speed of its own
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    }
    kinematic_ = kinematic;
    OnFieldsChanged();
}

// The computed centre depends on the colliders, so pending changes are built before it is read.
Vec3 Rigidbody::CenterOfMass() const {
    PhysicsWorld::Sync();
    return customCenter_ ? centerOfMass_ : state_->center;
}
void Rigidbody::SetCenterOfMass(Vec3 local) {
    customCenter_ = true;
    centerOfMass_ = local;
    OnFieldsChanged();
}
// The stored centre stays in its field but is ignored until SetCenterOfMass is called again.
void Rigidbody::ResetCenterOfMass() {
    customCenter_ = false;
    OnFieldsChanged();
}
// The centre is in metres along the object's axes, so it is rotated but not scaled: (0, 0.5, 0) on
// a body at (10, 0, 0) turned 90 degrees about z lies at (9.5, 0, 0).
Vec3 Rigidbody::WorldCenterOfMass() const { return Position() + Rotation() * CenterOfMass(); }

// The transform may show a pose blended between two steps, so the stepped pose comes from the
// state while there is a body.
Vec3 Rigidbody::Position() const { return PhysicsWorld::BodyOf(*this) ? state_->position : GetTransform().Position(); }
Quat Rigidbody::Rotation() const { return PhysicsWorld::BodyOf(*this) ? state_->rotation : GetTransform().Rotation(); }

Vec3 Rigidbody::Velocity() const {
    const btRigidBody* body = PhysicsWorld::BodyOf(*this);
    return body ? ToVec(body->getLinearVelocity()) : Vec3();
}
void Rigidbody::SetVelocity(Vec3 velocity) {
    if (btRigidBody* body = Pushable(*this)) body->setLinearVelocity(Bt(velocity));
}
Vec3 Rigidbody::AngularVelocity() const {
    const btRigidBody* body = PhysicsWorld::BodyOf(*this);
    if (!body) return {};
    const Vec3 radians = ToVec(body->getAngularVelocity());
    return {Degrees(radians.x), Degrees(radians.y), Degrees(radians.z)};
}
void Rigidbody::SetAngularVelocity(Vec3 degreesPerSecond) {
    if (btRigidBody* body = Pushable(*this))
        body->setAngularVelocity(
            btVector3(Radians(degreesPerSecond.x), Radians(degreesPerSecond.y), Radians(degreesPerSecond.z)));
}
// Bullet wants the point relative to the centre of mass, in world axes, and adds the part due to
// spin: at 2 rad/s about y, a point 1 m along x moves at (0, 0, -2) m/s on top of the body's
// velocity.
Vec3 Rigidbody::PointVelocity(Vec3 worldPoint) const {
    const btRigidBody* body = PhysicsWorld::BodyOf(*this);
    return body ? ToVec(body->getVelocityInLocalPoint(Bt(worldPoint) - body->getCenterOfMassPosition())) : Vec3();
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    btRigidBody* body = Pushable(*this);
    if (!body) return;
    const btVector3 amount = Bt(MassFree(mode) ? force * mass_ : force);
    if (AtOnce(mode)) {
        body->applyCentralImpulse(amount);
    } else {
        body->applyCentralForce(amount);
    }
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    btRigidBody* body = Pushable(*this);
    if (!body) return;
    const btVector3 amount = Bt(MassFree(mode) ? force * mass_ : force);
    // The arm runs from the centre of mass, so a push off the centre also turns the body: 10 N up
    // at 2 m along x gives a torque of 20 N·m about z.
    const btVector3 arm = Bt(worldPoint) - body->getCenterOfMassPosition();
    if (AtOnce(mode)) {
        body->applyImpulse(amount, arm);
    } else {
        body->applyForce(amount, arm);
    }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    btRigidBody* body = Pushable(*this);
    if (!body) return;
    btVector3 amount = Bt(torque);
    // Mass-free torque is multiplied by the inertia, which Bullet keeps inverted: an inverse of
    // 0.25 is an inertia of 4, so 3 rad/s² takes 12 N·m. A body that cannot turn about some axis
    // has a determinant of zero and gets no torque. These amounts are in radians, unlike the
    // angular velocity.
    if (MassFree(mode)) {
        const btMatrix3x3& inverse = body->getInvInertiaTensorWorld();
        amount = inverse.determinant() != 0 ? inverse.inverse() * amount : btVector3(0, 0, 0);
    }
    if (AtOnce(mode)) {
        body->applyTorqueImpulse(amount);
    } else {
        body->applyTorque(amount);
    }
}

// The fading uses the distance to the real origin, the direction comes from the lowered one. With
// a force of 100 and a radius of 10, a centre 4 m away gets 60. A radius of zero or less means no
// limit and no fading, and a zero direction becomes straight up.
void Rigidbody::AddExplosionForce(float force, Vec3 origin, float radius, float upwardsModifier, ForceMode mode) {
    const Vec3 center = WorldCenterOfMass();
    const float distance = glm::length(center - origin);
    if (radius > 0 && distance >= radius) return;
    const float share = radius > 0 ? 1 - distance / radius : 1;
    Vec3 direction = Normalized(center - (origin - kUp * upwardsModifier));
    if (direction == Vec3()) direction = kUp;
    AddForce(direction * force * share, mode);
}

// The first request fills in the other half from the present pose, so moving alone does not turn
// the body. The test must come before the flag is set; a MoveRotation that came earlier is then
// kept.
void Rigidbody::MovePosition(Vec3 position) {
    if (!state_->moveTo) state_->moveRotation = Rotation();
    state_->moveTo = true;
    state_->movePosition = position;
}

void Rigidbody::MoveRotation(Quat rotation) {
    if (!state_->moveTo) state_->movePosition = Position();
    state_->moveTo = true;
    state_->moveRotation = Normalized(rotation);
}

void Rigidbody::Sleep() {
    // Bodies with wheels are marked awake and must not be put to sleep.
    if (btRigidBody* body = PhysicsWorld::BodyOf(*this); body && !state_->awake && !kinematic_) {
        // Cleared so that the body does not go on at its old speed when it wakes.
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setActivationState(ISLAND_SLEEPING);
    }
}
void Rigidbody::WakeUp() {
    if (btRigidBody* body = PhysicsWorld::BodyOf(*this)) body->activate(true);
}
// False as well when there is no body.
bool Rigidbody::IsSleeping() const {
    const btRigidBody* body = PhysicsWorld::BodyOf(*this);
    return body && !body->isActive();
}

void Rigidbody::Describe(Members& members) {
    members.Field("mass", mass_);
    members.Field("drag", drag_);
    members.Field("angularDrag", angularDrag_);
    members.Field("useGravity", useGravity_);
    members.Field("isKinematic", kinematic_);
    members.Field("customCenterOfMass", customCenter_);
    members.Field("centerOfMass", centerOfMass_);
}

void Rigidbody::OnFieldsChanged() {
    // An empty value means that the centre is to be worked out from the shape.
    state_->customCenter = customCenter_ ? std::optional<Vec3>(centerOfMass_) : std::nullopt;
    state_->dirty = true;
    PhysicsWorld::Changed();
}

void Rigidbody::OnEnable() {
    // The state must hold the current fields before the body is added.
    OnFieldsChanged();
    PhysicsWorld::Add(*this);
}
void Rigidbody::OnDisable() { PhysicsWorld::Remove(*this); }

}  // namespace dustline
