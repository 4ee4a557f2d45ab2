/*
 * Runs the physics simulation on Bullet and keeps it in step with the scene's transforms.
 * Components register through PhysicsWorld::Add and Remove, which mark what changed; Sync later
 * builds the Bullet objects, either one for a collider alone or one compound for a body and its
 * solid colliders. Step synchronises, takes over moved transforms, simulates, writes the new poses
 * back and then delivers contact callbacks; Interpolate blends poses for drawing in between.
 * Queries synchronise first and map Bullet's hits back to colliders. They share the single
 * PhysicsState that P returns, whose world exists only between Start and ShutDown.
 */
#include "engine/physics/Physics.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <exception>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsShapes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace dustline {
namespace {

constexpr int kColliderObject = 1, kBodyObject = 2;  // what a collision object's user index says it belongs to
constexpr float kTouching = 0.01f;                   // m apart at which two solid shapes count as touching

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion Bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// A touching pair as FindContacts leaves it: a is the collider with the smaller Key, and normalOnA
// points from b towards a. The velocities are those of each side at the point before the step.
struct Contact {
    Ref<Collider> a, b;
    bool trigger = false;
    Vec3 point, normalOnA, velocityA, velocityB;
};
using PairKey = std::pair<std::uint64_t, std::uint64_t>;

// Slot in the upper 32 bits, generation in the lower: slot 3 of generation 2 gives 0x300000002.
// Two objects that have had the same slot in different generations thus get different keys.
std::uint64_t Key(const Object& object) { return std::uint64_t(object.Id().slot) << 32 | object.Id().generation; }

// What the broadphase needs to know of a collision object to decide whether a pair may touch.
struct Party {
    const Rigidbody* body = nullptr;  // its own, or the one that a trigger follows
    bool trigger = false;
    bool moving = false;  // a dynamic body
    bool empty = false;
    int layer = 0;
};

struct Filter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// The lists of colliders and bodies live on without a world, so components may register before
// Start or stay registered after ShutDown. The Bullet parts hold raw pointers to those declared
// above them; members are destroyed in reverse order, the world before what it uses.
struct PhysicsState {
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    Filter filter;
    std::vector<Collider*> colliders;  // registered, in the order that they were enabled
    std::vector<Rigidbody*> bodies;
    bool pending = true;
    std::map<PairKey, Contact> touching;
    std::array<std::uint32_t, 32> layerCollides;
    Vec3 gravity{0, -9.81f, 0};
    int generation = 0;
};

PhysicsState& P() {
    static PhysicsState state;
    return state;
}

Party PartyOf(const btCollisionObject* object) {
    Party party;
    if (object->getUserIndex() == kBodyObject) {
        const auto* state = static_cast<const Rigidbody::State*>(object->getUserPointer());
        party.body = &state->self;
        party.moving = !state->self.IsKinematic();
        party.empty = state->children.empty();
        party.layer = state->self.Owner().Layer();
    } else if (object->getUserIndex() == kColliderObject) {
        const auto* state = static_cast<const Collider::State*>(object->getUserPointer());
        party.body = state->follows;
        party.trigger = state->self.IsTrigger();
        party.layer = state->self.Owner().Layer();
    } else {
        party.empty = true;  // a query's own shape
    }
    return party;
}

bool Filter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const Party a = PartyOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const Party b = PartyOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (a.empty || b.empty) return false;
    if (a.trigger && b.trigger) return false;
    // With no body on either side the pair is refused, so a trigger without a body does not report
    // a static collider inside it.
    if (!a.body && !b.body) return false;
    if (a.body == b.body) return false;  // a body and its own triggers
    // Two solid sides need a dynamic body among them: kinematic bodies pass through static
    // colliders and one another. With a trigger on one side the pair still counts, so a kinematic
    // body can set one off.
    if (!a.trigger && !b.trigger && !a.moving && !b.moving) return false;
    return Physics::LayersCollide(a.layer, b.layer);
}

// Friction and bounce of a contact: the average of the two sides'.
btScalar CombineAverage(const btCollisionObject* a, const btCollisionObject* b, bool restitution) {
    return restitution ? (a->getRestitution() + b->getRestitution()) / 2 : (a->getFriction() + b->getFriction()) / 2;
}
btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b) { return CombineAverage(a, b, false); }
btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return CombineAverage(a, b, true);
}

// Linear drag per second, as the share of speed kept over a step, in the physics engine's terms.
float Damping(float drag) {
    // Bullet multiplies the speed by (1 - damping) to the power of the step's length, so kept is
    // first raised to 1 / step to come out as kept again. With a drag of 1 and, say, a step of
    // 0.02 s, kept is 1 / 1.02, about 0.98, and the damping is 1 - (1 / 1.02)^50, about 0.63.
    const float kept = 1 / (1 + Time::kPhysicsStep * std::max(drag, 0.0f));
    return Clamp(1 - std::pow(kept, 1 / Time::kPhysicsStep), 0, 1);
}

/// The nearest running body at or above the object.
Rigidbody* NearestBody(const SceneObject& object) {
    // A disabled body is passed over and the search goes on upwards, so a collider under a
    // disabled body may belong to one further up.
    for (const SceneObject* at = &object; at;) {
        for (const auto& component : at->Components()) {
            if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->Internal().registered)
                return body;
        }
        const Ref<SceneObject> parent = at->Parent();
        at = parent.Get();
    }
    return nullptr;
}

Mat4 ShapeMatrix(const Collider& collider) {
    // The centre is applied inside the object's space, so the object's scale and rotation act on
    // it: a centre of (1, 0, 0) on an object scaled by 2 lies 2 m from its origin.
    return collider.GetTransform().LocalToWorld() * ComposeMatrix(collider.Center());
}

void RemoveObject(Collider::State& state) {
    if (state.object && P().world) P().world->removeCollisionObject(state.object.get());
    state.object.reset();
}

void PlaceOwn(Collider& collider) {
    Collider::State& state = collider.Internal();
    const Placement place = Decompose(ShapeMatrix(collider));
    state.object->setWorldTransform(btTransform(Bt(place.rotation), Bt(place.position)));
    state.revision = collider.GetTransform().Revision();
    // In BuildOwn the object is not in the world yet and has no handle; adding it computes its
    // box. For one already there the broadphase box is renewed now, so that queries find it at the
    // new place.
    if (P().world && state.object->getBroadphaseHandle()) P().world->updateSingleAabb(state.object.get());
}

void BuildOwn(Collider& collider) {
    Collider::State& state = collider.Internal();
    RemoveObject(state);
    const Placement place = Decompose(ShapeMatrix(collider));
    state.scale = place.scale;
    state.shape = MakeShape(collider.Shape(), place.scale, false);
    state.object = std::make_unique<btCollisionObject>();
    state.object->setCollisionShape(state.shape.get());
    state.object->setUserIndex(kColliderObject);
    state.object->setUserPointer(&state);
    state.object->setFriction(collider.Friction());
    state.object->setRestitution(collider.Bounciness());
    if (collider.IsTrigger()) {
        state.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Bullet skips a pair in which neither object is active, so the trigger stays awake to be
        // tested against bodies at rest.
        state.object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        state.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    PlaceOwn(collider);
    P().world->addCollisionObject(state.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    state.dirty = false;
}

// Builds the compound anew from every collider that Sync assigned to this body, and takes the body
// out of the world and puts it back so that Bullet computes its box and pairs afresh. The velocity
// of a body that stays dynamic carries over, since the btRigidBody itself is kept.
void RebuildBody(Rigidbody& rigidbody) {
    Rigidbody::State& state = rigidbody.Internal();
    btDiscreteDynamicsWorld& world = *P().world;
    const Transform& transform = rigidbody.GetTransform();
    // Unless others have moved it, the body stays at its last step's pose, not the drawn one.
    const bool moved = !state.body || transform.Revision() != state.revision;
    const Vec3 position = moved ? transform.Position() : state.position;
    const Quat rotation = moved ? Normalized(transform.Rotation()) : state.rotation;
    const Mat4 toBody = Inverse(ComposeMatrix(position, rotation));

    struct Part {
        Collider* collider;
        Placement place;
        std::shared_ptr<btCollisionShape> shape;
    };
    std::vector<Part> parts;
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), high = -low;
    for (Collider* collider : P().colliders) {
        Collider::State& part = collider->Internal();
        if (part.body != &rigidbody) continue;
        // toBody holds no scale, so the objects' scale ends up in place.scale, which goes into the
        // shape, and the pose within the body stays rigid.
        const Placement place = Decompose(toBody * ShapeMatrix(*collider));
        auto shape = MakeShape(collider->Shape(), place.scale, !rigidbody.IsKinematic());
        btVector3 partLow, partHigh;
        shape->getAabb(btTransform(Bt(place.rotation), Bt(place.position)), partLow, partHigh);
        low.setMin(partLow);
        high.setMax(partHigh);
        part.dirty = false;
        part.scale = place.scale;
        parts.push_back({collider, place, std::move(shape)});
    }
    state.center = state.customCenter.value_or(parts.empty() ? Vec3() : ToVec((low + high) / 2));

    auto compound = std::make_shared<btCompoundShape>();
    state.children.clear();
    state.parts.clear();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Bullet takes the body's origin for its centre of mass, so the parts are shifted back by
        // the centre and the pose below is shifted forward. An unrotated, unscaled object at (10,
        // 0, 0) with one box centred at (0, 1, 0) puts the Bullet body at (10, 1, 0) and its part
        // at the compound's origin.
        compound->addChildShape(btTransform(Bt(parts[i].place.rotation), Bt(parts[i].place.position - state.center)),
                                parts[i].shape.get());
        parts[i].collider->Internal().child = static_cast<int>(i);
        parts[i].collider->Internal().shape = parts[i].shape;
        state.children.push_back(parts[i].collider);
        state.parts.push_back(parts[i].shape);
    }
    const btTransform pose(Bt(rotation), Bt(position + rotation * state.center));
    btVector3 inertia(1, 1, 1);
    if (!parts.empty()) compound->calculateLocalInertia(rigidbody.Mass(), inertia);

    if (state.body) {
        // Out of the world before its shape, mass or flags change: removal drops the pairs and
        // contacts made with the old shape.
        world.removeRigidBody(state.body.get());
        state.body->setCollisionShape(compound.get());
    } else {
        btRigidBody::btRigidBodyConstructionInfo info(rigidbody.Mass(), nullptr, compound.get(), inertia);
        state.body = std::make_unique<btRigidBody>(info);
        state.body->setUserIndex(kBodyObject);
        state.body->setUserPointer(&state);
        state.body->setWorldTransform(pose);
        // A kinematic body's speed is derived from the difference between this pose and the
        // current one, so both start equal and a new body reads as at rest.
        state.body->setInterpolationWorldTransform(pose);
    }
    state.shape = compound;
    btRigidBody& body = *state.body;
    body.setWorldTransform(pose);
    if (rigidbody.IsKinematic()) {
        // A mass of 0 makes Bullet set the static flag, which the next statement has to clear
        // again; the two cannot swap places.
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                               ~btCollisionObject::CF_STATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        if (body.isKinematicObject()) {  // its speed was only that of its transform's moves
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        body.setMassProps(rigidbody.Mass(), inertia);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(state.awake ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    int flags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    if (!rigidbody.UseGravity()) flags |= BT_DISABLE_WORLD_GRAVITY;
    body.setFlags(flags);
    body.setDamping(Damping(rigidbody.Drag()), Damping(rigidbody.AngularDrag()));
    if (!parts.empty()) {
        // One body has one friction and one bounciness in Bullet, so the first collider's count
        // for all; MaterialChanged follows the same rule.
        body.setFriction(parts[0].collider->Friction());
        body.setRestitution(parts[0].collider->Bounciness());
    }
    body.updateInertiaTensor();
    world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // After adding, since addRigidBody gives the world's gravity to bodies that take it, and after
    // the mass is set, since Bullet stores gravity as a force. The explicit zero clears what the
    // body kept from before UseGravity was turned off.
    body.setGravity(rigidbody.UseGravity() ? Bt(P().gravity) : btVector3(0, 0, 0));

    state.position = state.lastPosition = position;
    state.rotation = state.lastRotation = rotation;
    state.revision = transform.Revision();
    state.dirty = false;
}

// Noting the revision that the write itself caused lets TakeTransforms and Interpolate tell these
// writes from those of others.
void WritePose(Rigidbody::State& state, Vec3 position, Quat rotation) {
    Transform& transform = state.self.GetTransform();
    transform.SetPose(position, rotation);
    state.revision = transform.Revision();
}

// Before a step: takes over what others have done to the transforms since the last one.
void TakeTransforms() {
    // Bodies come first: writing a body's pose can move the objects below it, and the loop over
    // colliders then sees the result.
    for (Rigidbody* rigidbody : P().bodies) {
        Rigidbody::State& state = rigidbody->Internal();
        if (!state.body) continue;
        Transform& transform = rigidbody->GetTransform();
        if (state.moveTo) {
            state.moveTo = false;
            WritePose(state, state.movePosition, state.moveRotation);
            // The complement can never equal the current revision, so the comparison below is
            // bound to see a difference.
            state.revision = ~transform.Revision();  // taken below as a move
        }
        if (transform.Revision() != state.revision) {
            const Vec3 position = transform.Position();
            const Quat rotation = Normalized(transform.Rotation());
            const btTransform pose(Bt(rotation), Bt(position + rotation * state.center));
            state.body->setWorldTransform(pose);
            // A kinematic body keeps its old interpolation pose, from which Bullet derives its
            // speed: 0.1 m in a step of 0.02 s is 5 m/s, with which it pushes others. A dynamic
            // body gets both poses, so the move is a jump that adds no speed.
            if (!rigidbody->IsKinematic()) {
                state.body->setInterpolationWorldTransform(pose);
                state.body->activate(true);
            }
            P().world->updateSingleAabb(state.body.get());
            state.position = state.lastPosition = position;
            state.rotation = state.lastRotation = rotation;
            state.revision = transform.Revision();
        } else if (state.blended) {
            WritePose(state, state.position, state.rotation);  // undoes the drawn pose between steps
        }
        state.blended = false;
    }
    for (Collider* collider : P().colliders) {
        Collider::State& state = collider->Internal();
        if (!state.object || collider->GetTransform().Revision() == state.revision) continue;
        const Placement place = Decompose(ShapeMatrix(*collider));
        // The scale is baked into the shape, so a change beyond 1e-5 on any axis needs a new one;
        // a mere move or turn only replaces the object's pose.
        if (glm::any(glm::greaterThan(glm::abs(place.scale - state.scale), Vec3(1e-5f)))) {
            BuildOwn(*collider);
        } else {
            PlaceOwn(*collider);
        }
    }
}

void GivePoses() {
    for (Rigidbody* rigidbody : P().bodies) {
        Rigidbody::State& state = rigidbody->Internal();
        if (!state.body) continue;
        if (rigidbody->IsKinematic()) {
            state.lastPosition = state.position;
            state.lastRotation = state.rotation;
            continue;
        }
        const btTransform& pose = state.body->getWorldTransform();
        const Quat rotation = Normalized(ToQuat(pose.getRotation()));
        state.lastPosition = state.position;
        state.lastRotation = state.rotation;
        // Turns Bullet's centre of mass back into the object's origin, the reverse of the pose set
        // in RebuildBody: (10, 1, 0) less a centre of (0, 1, 0) gives (10, 0, 0).
        state.position = ToVec(pose.getOrigin()) - rotation * state.center;
        state.rotation = rotation;
        if (state.position != state.lastPosition || state.rotation != state.lastRotation)
            WritePose(state, state.position, state.rotation);
    }
}

// Sync sets at most one of the two: body for a solid collider, follows for a trigger. Both are
// null for a static one.
Rigidbody* BodyOfCollider(const Collider& collider) {
    const Collider::State& state = collider.Internal();
    return state.body ? state.body : state.follows;
}

/// Calls every running component on the collider's object and on its body's object, while the other side lives.
template <class Call>
void Tell(const char* callback, const Ref<Collider>& collider, const Ref<Collider>& other, const Call& call) {
    if (!collider) return;
    std::vector<SceneObject*> objects{&collider->Owner()};
    if (const Rigidbody* body = BodyOfCollider(*collider); body && &body->Owner() != objects[0])
        objects.push_back(&body->Owner());
    // Gathered before the first call, since a callback may add or destroy components; a Ref to a
    // destroyed one yields null below.
    std::vector<Ref<Component>> listeners;
    for (SceneObject* object : objects) {
        for (const auto& component : object->Components()) listeners.emplace_back(component.get());
    }
    for (const Ref<Component>& listener : listeners) {
        Component* component = listener.Get();
        // Asked anew for each listener: once a callback has destroyed the other side, the rest are
        // not told.
        if (!component || !component->Running() || !other) continue;
        try {
            call(*component);
        } catch (const std::exception& error) {
            Log::Error("{} on {}: {}", callback, component->Name(), error.what());
        }
    }
}

// As it was before the step.
Vec3 VelocityAt(const btCollisionObject* object, Vec3 point) {
    const btRigidBody* body = btRigidBody::upcast(object);
    if (!body || object->getUserIndex() != kBodyObject) return {};
    const auto& state = *static_cast<const Rigidbody::State*>(body->getUserPointer());
    // Speed of the centre of mass plus spin crossed with the arm to the point. The values are
    // those stored by Step, since the solver has already changed the body's own. Moving at (1, 0,
    // 0) and spinning at (0, 0, 2), a body has (2, 0, 0) at a point that lies (0, -0.5, 0) from
    // its centre.
    return state.velocityBefore + glm::cross(state.spinBefore, point - ToVec(body->getCenterOfMassPosition()));
}

std::map<PairKey, Contact> FindContacts() {
    std::map<PairKey, Contact> found;
    btDispatcher& dispatcher = *P().world->getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* objectA = manifold.getBody0();
        const btCollisionObject* objectB = manifold.getBody1();
        const bool trigger = !objectA->hasContactResponse() || !objectB->hasContactResponse();
        const btManifoldPoint* deepest = nullptr;
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            if (!deepest || point.getDistance() < deepest->getDistance()) deepest = &point;
        }
        // Distance is negative when shapes overlap. Solid shapes count from kTouching apart,
        // triggers only once they meet: a gap of 0.005 m is a contact for two solids but not for a
        // trigger.
        if (!deepest || deepest->getDistance() > (trigger ? 0 : kTouching)) continue;
        Collider* a = PhysicsWorld::ColliderOf(objectA, deepest->m_index0);
        Collider* b = PhysicsWorld::ColliderOf(objectB, deepest->m_index1);
        if (!a || !b) continue;
        const Vec3 point = ToVec((deepest->getPositionWorldOnA() + deepest->getPositionWorldOnB()) / 2);
        Contact contact{a,
                        b,
                        trigger,
                        point,
                        ToVec(deepest->m_normalWorldOnB),
                        VelocityAt(objectA, point),
                        VelocityAt(objectB, point)};
        // Bullet may give the two in either order. Sorting by key gives the pair the same map key
        // in every step; the normal turns round with the swap because it must still point from b
        // to a.
        if (Key(*a) > Key(*b)) {
            std::swap(contact.a, contact.b);
            std::swap(contact.velocityA, contact.velocityB);
            contact.normalOnA = -contact.normalOnA;
        }
        found.try_emplace({Key(*contact.a), Key(*contact.b)}, contact);
    }
    return found;
}

Collision Report(const Ref<Collider>& other, Vec3 point, Vec3 normal, Vec3 velocity, Vec3 otherVelocity) {
    Rigidbody* body = other ? BodyOfCollider(*other) : nullptr;
    return {other, body, point, normal, velocity - otherVelocity};
}

// Compares this step's contacts with those of the step before. A ball that lands on a floor is
// reported in the first step, and not again while its key stays in touching. Leaving is gathered
// for triggers alone.
void DeliverContacts() {
    std::map<PairKey, Contact> now = FindContacts();
    std::vector<Contact> entered, left;
    for (const auto& [key, contact] : now) {
        if (!P().touching.contains(key)) entered.push_back(contact);
    }
    for (const auto& [key, contact] : P().touching) {
        if (contact.trigger && !now.contains(key)) left.push_back(contact);
    }
    // The new set is in place before any callback runs; the loops below work on copies, whose Refs
    // turn empty when a collider is destroyed.
    P().touching = std::move(now);

    for (const Contact& contact : entered) {
        const Ref<Collider> a = contact.a, b = contact.b;
        if (contact.trigger) {
            Tell("OnTriggerEnter", a, b, [&](Component& component) { component.OnTriggerEnter(*b); });
            Tell("OnTriggerEnter", b, a, [&](Component& component) { component.OnTriggerEnter(*a); });
        } else {
            // Each side gets the normal towards itself and its own velocity less the other's: 3
            // m/s for a against 1 m/s for b along one axis gives 2 to a and -2 to b.
            const Collision onA = Report(b, contact.point, contact.normalOnA, contact.velocityA, contact.velocityB);
            const Collision onB = Report(a, contact.point, -contact.normalOnA, contact.velocityB, contact.velocityA);
            Tell("OnCollisionEnter", a, b, [&](Component& component) { component.OnCollisionEnter(onA); });
            Tell("OnCollisionEnter", b, a, [&](Component& component) { component.OnCollisionEnter(onB); });
        }
    }
    for (const Contact& contact : left) {
        const Ref<Collider> a = contact.a, b = contact.b;
        // A destroyed collider ends a pair silently: Tell skips a side that is gone, and the
        // listeners whose other side is gone. One that was only disabled still brings the exit to
        // running listeners.
        Tell("OnTriggerExit", a, b, [&](Component& component) { component.OnTriggerExit(*b); });
        Tell("OnTriggerExit", b, a, [&](Component& component) { component.OnTriggerExit(*a); });
    }
}

template <class T>
void Unlist(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Collects what a ray meets. With all set it keeps every accepted hit and leaves the ray at full
// length; otherwise each accepted hit replaces the last and shortens the ray to it, so that only
// nearer ones can follow.
struct RayCallback final : btCollisionWorld::RayResultCallback {
    RayCallback(const Ray& ray, float length, LayerMask mask, Triggers triggers, bool all)
        : ray(ray), length(length), mask(mask), triggers(triggers == Triggers::Hit), all(all) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact on large boxes too
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // A body is let through whole, since its compound can mix layers; addSingleResult asks
        // Sees for the child that was hit.
        if (object->getUserIndex() != kColliderObject) return object->getUserIndex() == kBodyObject;
        const auto* state = static_cast<const Collider::State*>(object->getUserPointer());
        return PhysicsWorld::Sees(state->self, mask, triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        Collider* collider = PhysicsWorld::ColliderOf(result.m_collisionObject, child);
        // Returning the unchanged fraction leaves the ray as long as it was, so a collider behind
        // the ignored one can still be hit.
        if (!collider || !PhysicsWorld::Sees(*collider, mask, triggers)) return m_closestHitFraction;
        Vec3 normal = ToVec(normalInWorldSpace
                                ? result.m_hitNormalLocal
                                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal);
        normal = Normalized(normal);
        if (glm::dot(normal, ray.direction) > 0) normal = -normal;
        const float distance = result.m_hitFraction * length;
        RaycastHit hit{ray.At(distance), normal, distance, collider, BodyOfCollider(*collider)};
        if (all) {
            hits.push_back(hit);
            return 1;
        }
        hits.assign(1, hit);
        m_collisionObject = result.m_collisionObject;
        m_closestHitFraction = result.m_hitFraction;
        return result.m_hitFraction;
    }

    Ray ray;
    float length;
    LayerMask mask;
    bool triggers;
    bool all;
    std::vector<RaycastHit> hits;
};

std::vector<RaycastHit> Cast(const Ray& ray, float maxDistance, LayerMask mask, Triggers triggers, bool all) {
    if (!P().world || !(maxDistance > 0) || !IsFinite(ray.origin)) return {};
    PhysicsWorld::Sync();
    const float length = std::min(maxDistance, 1e6f);
    RayCallback callback(ray, length, mask, triggers, all);
    P().world->rayTest(Bt(ray.origin), Bt(ray.At(length)), callback);
    return std::move(callback.hits);
}

}  // namespace

Collider::State::~State() { RemoveObject(*this); }

Rigidbody::State::~State() {
    if (body && P().world) P().world->removeRigidBody(body.get());
}

namespace PhysicsWorld {

btDiscreteDynamicsWorld* World() { return P().world.get(); }
int Generation() { return P().generation; }

// Objects laid one after another along a road make a chain of the broadphase tree, in which each further insertion
// walks the whole chain; the tree is rebuilt balanced after this many insertions of one synchronisation.
constexpr std::size_t kRebalanceEvery = 128;
constexpr int kBottomUpBelow = 4;  // the rebuild's bottom-up pass costs the cube of a group's size

// Brings the Bullet objects up to date with the registered components; it does nothing until Start
// has made a world. Colliders go first, because this pass decides which body each belongs to and
// marks the bodies that the second loop rebuilds.
void Sync() {
    PhysicsState& p = P();
    if (!p.world || !p.pending) return;
    p.pending = false;
    std::size_t built = 0;
    for (Collider* collider : p.colliders) {
        Collider::State& state = collider->Internal();
        Rigidbody* body = NearestBody(collider->Owner());
        // Solid colliders become part of the nearest body, while triggers keep an object of their
        // own and only remember the body they follow.
        Rigidbody* carrier = collider->IsTrigger() ? nullptr : body;
        state.follows = collider->IsTrigger() ? body : nullptr;
        if (carrier != state.body) {
            if (state.body) state.body->Internal().dirty = true;
            state.body = carrier;
            state.dirty = true;
        }
        if (state.body) {
            if (state.dirty) state.body->Internal().dirty = true;
            RemoveObject(state);
        } else if (state.dirty || !state.object) {
            BuildOwn(*collider);
            // Set 0 is where Bullet puts new objects. With 300 colliders built in one pass the
            // tree is rebuilt after the 128th and the 256th.
            if (++built % kRebalanceEvery == 0) p.broadphase->m_sets[0].optimizeTopDown(kBottomUpBelow);
        }
    }
    for (Rigidbody* rigidbody : p.bodies) {
        if (rigidbody->Internal().dirty || !rigidbody->Internal().body) RebuildBody(*rigidbody);
    }
}

btRigidBody* BodyOf(const Rigidbody& rigidbody) {
    Sync();
    return rigidbody.Internal().body.get();
}

void Add(Collider& collider) {
    Collider::State& state = collider.Internal();
    if (!state.registered) P().colliders.push_back(&collider);
    state.registered = true;
    state.dirty = true;
    P().pending = true;
}

void Remove(Collider& collider) {
    Collider::State& state = collider.Internal();
    if (!state.registered) return;
    state.registered = false;
    Unlist(P().colliders, &collider);
    if (state.body) state.body->Internal().dirty = true;
    state.body = state.follows = nullptr;
    RemoveObject(state);
    state.shape.reset();
    P().pending = true;
}

void Add(Rigidbody& rigidbody) {
    Rigidbody::State& state = rigidbody.Internal();
    if (!state.registered) P().bodies.push_back(&rigidbody);
    state.registered = true;
    state.dirty = true;
    P().pending = true;
}

void Remove(Rigidbody& rigidbody) {
    Rigidbody::State& state = rigidbody.Internal();
    if (!state.registered) return;
    state.registered = false;
    Unlist(P().bodies, &rigidbody);
    state.action = nullptr;
    if (state.body && P().world) P().world->removeRigidBody(state.body.get());
    state.body.reset();
    state.shape.reset();
    state.children.clear();
    state.parts.clear();
    // Colliders point at their body without owning it, so those pointers have to go now. The next
    // Sync gives the colliders to a body further up or makes them stand alone.
    for (Collider* collider : P().colliders) {
        Collider::State& part = collider->Internal();
        if (part.body == &rigidbody || part.follows == &rigidbody) {
            part.body = part.follows = nullptr;
            part.dirty = true;
        }
    }
    P().pending = true;
}

void Changed() { P().pending = true; }

void MaterialChanged(const Collider& collider) {
    const Collider::State& state = collider.Internal();
    btCollisionObject* object = state.object.get();
    // In a body only the first child's material counts. A later child has no object of its own, so
    // the function returns at the next line without touching the body.
    if (state.body && state.child == 0) object = state.body->Internal().body.get();
    if (!object || !P().world) return;
    object->setFriction(collider.Friction());
    object->setRestitution(collider.Bounciness());
    // Contact points keep the friction that they were made with.
    btDispatcher& dispatcher = *P().world->getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        if (manifold.getBody0() != object && manifold.getBody1() != object) continue;
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            btManifoldPoint& point = manifold.getContactPoint(p);
            point.m_combinedFriction = CombineFriction(manifold.getBody0(), manifold.getBody1());
            point.m_combinedRestitution = CombineRestitution(manifold.getBody0(), manifold.getBody1());
        }
    }
    object->activate();  // a body at rest may slide now
}

Collider* ColliderOf(const btCollisionObject* object, int child) {
    if (object->getUserIndex() == kColliderObject)
        return &static_cast<const Collider::State*>(object->getUserPointer())->self;
    if (object->getUserIndex() != kBodyObject) return nullptr;
    const auto& children = static_cast<const Rigidbody::State*>(object->getUserPointer())->children;
    if (children.empty()) return nullptr;
    return children[child >= 0 && child < int(children.size()) ? child : 0];
}

Rigidbody* RigidbodyOf(const btCollisionObject* object) {
    if (object->getUserIndex() == kBodyObject)
        return &static_cast<const Rigidbody::State*>(object->getUserPointer())->self;
    if (object->getUserIndex() == kColliderObject)
        return BodyOfCollider(static_cast<const Collider::State*>(object->getUserPointer())->self);
    return nullptr;
}

bool Sees(const Collider& collider, LayerMask mask, bool triggers) {
    return collider.Internal().registered && mask.Has(collider.Owner().Layer()) && (triggers || !collider.IsTrigger());
}

}  // namespace PhysicsWorld

namespace Physics {

void Start() {
    PhysicsState& p = P();
    // With all bits set, every layer at first collides with every other and with itself. Settings
    // of layers and gravity made before Start are overwritten here.
    p.layerCollides.fill(~0u);
    p.gravity = {0, -9.81f, 0};
    p.touching.clear();
    ++p.generation;
    p.configuration = std::make_unique<btDefaultCollisionConfiguration>();
    p.dispatcher = std::make_unique<btCollisionDispatcher>(p.configuration.get());
    p.broadphase = std::make_unique<btDbvtBroadphase>();
    p.broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&p.filter);
    p.broadphase->m_deferedcollide = true;
    p.solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    p.world = std::make_unique<btDiscreteDynamicsWorld>(p.dispatcher.get(), p.broadphase.get(), p.solver.get(),
                                                        p.configuration.get());
    p.world->setGravity(Bt(p.gravity));
    gCalculateCombinedFrictionCallback = CombineFriction;
    gCalculateCombinedRestitutionCallback = CombineRestitution;
    for (Collider* collider : p.colliders) collider->Internal().dirty = true;
    for (Rigidbody* rigidbody : p.bodies) rigidbody->Internal().dirty = true;
    p.pending = true;
}

void Step() {
    PhysicsState& p = P();
    if (!p.world) return;
    PhysicsWorld::Sync();
    TakeTransforms();
    PhysicsWorld::Sync();
    for (Rigidbody* rigidbody : p.bodies) {
        Rigidbody::State& state = rigidbody->Internal();
        if (!state.body) continue;
        state.velocityBefore = ToVec(state.body->getLinearVelocity());
        state.spinBefore = ToVec(state.body->getAngularVelocity());
        // Wheels push before the step rather than after it, so that a car at rest reads no speed.
        if (state.action && !rigidbody->IsKinematic()) state.action->updateAction(p.world.get(), Time::kPhysicsStep);
    }
    // With 0 as the greatest number of substeps Bullet makes exactly one step of the given length
    // and carries no remainder of time over.
    p.world->stepSimulation(Time::kPhysicsStep, 0, Time::kPhysicsStep);
    GivePoses();
    DeliverContacts();
}

void Interpolate() {
    const float blend = Time::PhysicsBlend();
    for (Rigidbody* rigidbody : P().bodies) {
        Rigidbody::State& state = rigidbody->Internal();
        if (!state.body || rigidbody->IsKinematic()) continue;
        if (state.position == state.lastPosition && state.rotation == state.lastRotation) continue;
        if (rigidbody->GetTransform().Revision() != state.revision) continue;  // moved by someone: leave it
        // The drawn pose lies between the last two steps and so lags behind the simulated one:
        // from x 1.0 to 1.2 with a blend of 0.25 it is 1.05. The blended mark makes TakeTransforms
        // put the simulated pose back before the next step.
        WritePose(state, Lerp(state.lastPosition, state.position, blend),
                  Slerp(state.lastRotation, state.rotation, blend));
        state.blended = true;
    }
}

// Components stay registered and are marked dirty, so a later Start can build them again. The
// Bullet parts are freed in the reverse of the order in which Start made them.
void ShutDown() {
    PhysicsState& p = P();
    for (Collider* collider : p.colliders) {
        Collider::State& state = collider->Internal();
        RemoveObject(state);
        state.shape.reset();
        state.body = state.follows = nullptr;
        state.dirty = true;
    }
    for (Rigidbody* rigidbody : p.bodies) {
        Rigidbody::State& state = rigidbody->Internal();
        state.action = nullptr;
        if (state.body) p.world->removeRigidBody(state.body.get());
        state.body.reset();
        state.shape.reset();
        state.children.clear();
        state.parts.clear();
        state.dirty = true;
    }
    p.touching.clear();
    p.world.reset();
    p.solver.reset();
    p.broadphase.reset();
    p.dispatcher.reset();
    p.configuration.reset();
    p.pending = true;
}

Vec3 Gravity() { return P().gravity; }

void SetGravity(Vec3 gravity) {
    P().gravity = gravity;
    if (!P().world) return;
    P().world->setGravity(Bt(gravity));
    // The world passes its gravity only to bodies that are awake, so the sleeping ones are given
    // it here and woken, lest they hang still under the new pull.
    for (Rigidbody* rigidbody : P().bodies) {
        if (btRigidBody* body = rigidbody->Internal().body.get(); body && rigidbody->UseGravity()) {
            body->setGravity(Bt(gravity));
            body->activate(true);
        }
    }
}

bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit, Triggers triggers) {
    std::vector<RaycastHit> hits = Cast(ray, maxDistance, mask, triggers, false);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask mask, Triggers triggers) {
    std::vector<RaycastHit> hits = Cast(ray, maxDistance, mask, triggers, true);
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    std::vector<RaycastHit> nearest;  // one for each collider
    for (const RaycastHit& hit : hits) {
        // A ray can cross one collider several times. As the hits are sorted, the first kept is
        // the nearest: a mesh met at 2 m and 5 m and a box at 3 m give the mesh at 2 and the box
        // at 3.
        if (std::none_of(nearest.begin(), nearest.end(),
                         [&](const RaycastHit& kept) { return kept.collider == hit.collider; }))
            nearest.push_back(hit);
    }
    return nearest;
}

std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, LayerMask mask, Triggers triggers) {
    if (!P().world || !(radius > 0)) return {};
    PhysicsWorld::Sync();
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));

    struct Callback final : btCollisionWorld::ContactResultCallback {
        Callback(const btCollisionObject* probe, LayerMask mask, bool triggers)
            : probe(probe), mask(mask), triggers(triggers) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object->getUserIndex() == kBodyObject) return true;
            if (object->getUserIndex() != kColliderObject) return false;
            return PhysicsWorld::Sees(static_cast<const Collider::State*>(object->getUserPointer())->self, mask,
                                      triggers);
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int index0,
                                 const btCollisionObjectWrapper* wrapper1, int, int index1) override {
            if (point.getDistance() > 0) return 0;
            // The probe may come as either of the two; the object and the index have to be taken
            // from the other side.
            const bool first = wrapper0->getCollisionObject() == probe;
            const btCollisionObjectWrapper* other = first ? wrapper1 : wrapper0;
            Collider* collider = PhysicsWorld::ColliderOf(other->getCollisionObject(), first ? index1 : index0);
            if (!collider || !PhysicsWorld::Sees(*collider, mask, triggers)) return 0;
            if (std::find(found.begin(), found.end(), Ref<Collider>(collider)) == found.end())
                found.emplace_back(collider);
            return 0;
        }
        const btCollisionObject* probe;
        LayerMask mask;
        bool triggers;
        std::vector<Ref<Collider>> found;
    } callback(&probe, mask, triggers == Triggers::Hit);
    P().world->contactTest(&probe, callback);
    return std::move(callback.found);
}

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) throw Error("no layer {} or {}", layerA, layerB);
    auto& rows = P().layerCollides;
    if (ignore) {
        // Both rows change, so the answer does not depend on the order of the layers: for 3 and 5,
        // bit 5 of row 3 and bit 3 of row 5 are cleared.
        rows[layerA] &= ~(1u << layerB);
        rows[layerB] &= ~(1u << layerA);
    } else {
        rows[layerA] |= 1u << layerB;
        rows[layerB] |= 1u << layerA;
    }
}

bool LayersCollide(int layerA, int layerB) {
    // A layer out of range collides with nothing here, where IgnoreLayerCollision throws.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return (P().layerCollides[layerA] >> layerB & 1u) != 0;
}

}  // namespace Physics
}  // namespace dustline
