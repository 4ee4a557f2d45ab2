/*
 * Runs a body's wheels through Bullet's btRaycastVehicle. SetDrive and SetActive go through
 * Current, which builds the vehicle when the body, the world or the centre of mass has changed,
 * and hooks it to the body's state as its action or unhooks it. While it steps, Bullet calls
 * castRay for each wheel, which finds the ground and notes the collider; Read then hands out what
 * the last step left behind. Tunings are kept here as well as in Bullet, so that a rebuilt vehicle
 * gets them again.
 */
#include "engine/physics/RaycastWheels.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace dustline {
namespace {

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

}  // namespace

// Casts the wheels' rays, past triggers and the car's own shape, and remembers what each one hit.
struct WheelRays final : btVehicleRaycaster {
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

    const btRigidBody* own = nullptr;
    // Bullet does not tell castRay which wheel it casts for, so the wheel is looked up here.
    btRaycastVehicle* vehicle = nullptr;
    LayerMask layers;
    // By wheel index, sized when the vehicle is built; an entry is null when that wheel's last ray
    // hit nothing.
    std::vector<Ref<Collider>> grounds;
};

// The body, centre and generation record what the vehicle was built for, and Current compares them
// with the present. Bullet keeps a plain pointer to the rays, so they are declared before the
// vehicle and outlive it.
struct RaycastWheels::Vehicle {
    WheelRays rays;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btRigidBody* body = nullptr;
    Vec3 center;
    int generation = 0;
    bool inWorld = false;
};

void* WheelRays::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    struct Callback final : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& from, const btVector3& to, const WheelRays& rays)
            : ClosestRayResultCallback(from, to), rays(rays) {
            // Makes Bullet test convex shapes with its GJK cast in place of the default
            // sub-simplex one.
            m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        }
        // A first sieve for whole objects. One body can hold colliders of several layers, so any
        // other solid body passes here and addSingleResult judges the child that was hit; a static
        // collider is judged by its layer at once.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object == rays.own || !object->hasContactResponse()) return false;
            const Collider* collider = PhysicsWorld::ColliderOf(object, 0);
            return collider && (PhysicsWorld::RigidbodyOf(object) || PhysicsWorld::Sees(*collider, rays.layers, false));
        }
        // For a compound shape Bullet puts the child's index in m_triangleIndex; a plain shape may
        // carry no such info and counts as child 0. Returning the fraction unchanged ignores a
        // hit: with 0.8 as the closest so far, an unseen collider at 0.3 leaves it at 0.8, so
        // ground at 0.5 still counts.
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& ray, bool normalInWorldSpace) override {
            const int child = ray.m_localShapeInfo ? ray.m_localShapeInfo->m_triangleIndex : 0;
            Collider* collider = PhysicsWorld::ColliderOf(ray.m_collisionObject, child);
            if (!collider || !PhysicsWorld::Sees(*collider, rays.layers, false)) return m_closestHitFraction;
            // Bullet reports only hits nearer than the closest one so far, so the last collider
            // stored is the nearest.
            hit = collider;
            return ClosestRayResultCallback::addSingleResult(ray, normalInWorldSpace);
        }
        const WheelRays& rays;
        Collider* hit = nullptr;
    } callback(from, to, *this);
    PhysicsWorld::World()->rayTest(from, to, callback);

    // The vehicle passes the wheel's own hard point as the start of the ray, so an exact
    // comparison finds it. With no match the index ends at the wheel count, which the bounds check
    // below keeps out of the list.
    int wheel = 0;
    for (; wheel < vehicle->getNumWheels(); ++wheel) {
        if (vehicle->getWheelInfo(wheel).m_raycastInfo.m_hardPointWS == from) break;
    }
    if (wheel < int(grounds.size())) grounds[wheel] = callback.hasHit() ? callback.hit : nullptr;
    if (!callback.hasHit()) return nullptr;
    result.m_hitPointInWorld = callback.m_hitPointWorld;
    btVector3 normal = callback.m_hitNormalWorld.normalized();
    // The normal must face back along the ray, as Bullet's suspension expects: for a ray going
    // down, a normal of (0, -1, 0) has a positive dot product and becomes (0, 1, 0).
    if (normal.dot(to - from) > 0) normal = -normal;
    result.m_hitNormalInWorld = normal;
    result.m_distFraction = callback.m_closestHitFraction;
    return const_cast<btCollisionObject*>(callback.m_collisionObject);
}

// Builds no vehicle yet; the first SetDrive or SetActive does that through Current.
RaycastWheels::RaycastWheels(Rigidbody& body, std::vector<Tuning> wheels)
    : body_(body), tunings_(std::move(wheels)), drives_(tunings_.size()) {}

// The body's state holds a plain pointer to the vehicle, which is about to be freed. It is cleared
// only if it is still this one, and only if the body still exists.
RaycastWheels::~RaycastWheels() {
    if (vehicle_ && body_ && body_->Internal().action == vehicle_->vehicle.get()) body_->Internal().action = nullptr;
}

RaycastWheels::Vehicle* RaycastWheels::Current() {
    if (!body_ || !PhysicsWorld::World()) return nullptr;
    btRigidBody* body = PhysicsWorld::BodyOf(*body_);
    if (!body) return nullptr;
    Rigidbody::State& state = body_->Internal();
    // The generation is compared too, because a body in a new world could lie at the address of an
    // old one. The centre matters because wheels are mounted relative to it: with the centre at
    // height 0.2, a mount at 0.5 becomes 0.3.
    const bool fresh = vehicle_ && vehicle_->body == body && vehicle_->generation == PhysicsWorld::Generation() &&
                       vehicle_->center == state.center;
    if (!fresh) {
        // Must come before the old vehicle is replaced, or the state would point to a freed
        // action.
        if (vehicle_ && state.action == vehicle_->vehicle.get()) state.action = nullptr;
        auto made = std::make_unique<Vehicle>();
        made->body = body;
        made->center = state.center;
        made->generation = PhysicsWorld::Generation();
        made->rays.own = body;
        btRaycastVehicle::btVehicleTuning tuning;
        made->vehicle = std::make_unique<btRaycastVehicle>(tuning, body, &made->rays);
        // Axis indices: x is right, y is up and z is forward.
        made->vehicle->setCoordinateSystem(0, 1, 2);
        made->rays.vehicle = made->vehicle.get();
        made->rays.grounds.resize(tunings_.size());
        for (const Tuning& wheel : tunings_) {
            made->vehicle->addWheel(Bt(wheel.mount - state.center), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                    wheel.restLength, wheel.radius, tuning, false);
        }
        // Carry over the wheels' spin, so that a rebuilt body does not jolt the tyres.
        if (vehicle_) {
            for (int i = 0; i < std::min(vehicle_->vehicle->getNumWheels(), made->vehicle->getNumWheels()); ++i)
                made->vehicle->getWheelInfo(i).m_rotation = vehicle_->vehicle->getWheelInfo(i).m_rotation;
        }
        // SetTuning below writes through vehicle_, so the new vehicle must be in place first; it
        // replaces the default tuning given to addWheel.
        vehicle_ = std::move(made);
        // Setting an engine force on a Bullet wheel wakes no body, so this one is kept from
        // falling asleep. The flag also makes Rigidbody::Sleep leave it alone.
        state.awake = true;
        body->forceActivationState(DISABLE_DEACTIVATION);
        for (int i = 0; i < Count(); ++i) SetTuning(i, tunings_[i]);
    }
    // Copied on each call, so new ground layers reach the rays with the next SetDrive or
    // SetActive.
    vehicle_->rays.layers = groundLayers_;
    const bool wanted = active_ && !body_->IsKinematic() && body_->Running();
    const bool inWorld = state.action == vehicle_->vehicle.get();
    if (wanted && !inWorld) {
        state.action = vehicle_->vehicle.get();
        // Puts the springs back to rest length with no speed, so that no old compression acts in
        // the first step.
        vehicle_->vehicle->resetSuspension();
    } else if (!wanted && inWorld) {
        state.action = nullptr;
    }
    vehicle_->inWorld = wanted;
    return vehicle_.get();
}

// An index out of range throws. Without a vehicle the tuning is only stored, for Current to apply
// when it builds one. Current calls this method, so it must not call Current.
void RaycastWheels::SetTuning(int wheel, const Tuning& tuning) {
    tunings_.at(wheel) = tuning;
    if (!vehicle_ || wheel >= vehicle_->vehicle->getNumWheels()) return;
    btWheelInfo& info = vehicle_->vehicle->getWheelInfo(wheel);
    info.m_chassisConnectionPointCS = Bt(tuning.mount - vehicle_->center);
    info.m_wheelsRadius = tuning.radius;
    info.m_suspensionRestLength1 = tuning.restLength;
    // In centimetres: a rest length of 0.45 m gives 45, which lets the spring shorten to nothing.
    info.m_maxSuspensionTravelCm = tuning.restLength * 100;
    info.m_suspensionStiffness = tuning.stiffness;
    info.m_wheelsDampingCompression = tuning.compression;
    info.m_wheelsDampingRelaxation = tuning.relaxation;
    info.m_frictionSlip = tuning.friction;
    info.m_rollInfluence = tuning.rollInfluence;
    info.m_maxSuspensionForce = tuning.maxSpringForce;
}

// The values stay on Bullet's wheel from step to step until they are set again. A negative brake
// counts as none; with a step of 0.02 s, 3000 N would become an impulse of 60 N·s.
void RaycastWheels::SetDrive(int wheel, const Drive& drive) {
    drives_.at(wheel) = drive;
    Vehicle* vehicle = Current();
    if (!vehicle) return;
    btRaycastVehicle& wheels = *vehicle->vehicle;
    wheels.applyEngineForce(drive.force, wheel);
    // The physics engine brakes by a most impulse for each step.
    wheels.setBrake(std::max(drive.brake, 0.0f) * Time::kPhysicsStep, wheel);
    wheels.setSteeringValue(Radians(drive.steer), wheel);
}

// Never builds or hooks up a vehicle, and gives a default reading for a wheel that does not exist.
// Bullet's wheel data goes stale while the vehicle is unhooked, so contact, force and grip then
// read as airborne and the spring as at rest.
RaycastWheels::Reading RaycastWheels::Read(int wheel) const {
    Reading reading;
    if (!vehicle_ || wheel < 0 || wheel >= vehicle_->vehicle->getNumWheels()) return reading;
    const btWheelInfo& info = vehicle_->vehicle->getWheelInfo(wheel);
    reading.grounded = vehicle_->inWorld && info.m_raycastInfo.m_isInContact;
    reading.point = ToVec(info.m_raycastInfo.m_contactPointWS);
    reading.normal = ToVec(info.m_raycastInfo.m_contactNormalWS);
    reading.ground = reading.grounded ? vehicle_->rays.grounds[wheel] : nullptr;
    reading.springLength = vehicle_->inWorld ? info.m_raycastInfo.m_suspensionLength : info.getSuspensionRestLength();
    reading.springForce = reading.grounded ? info.m_wheelsSuspensionForce : 0;
    reading.spin = Degrees(info.m_rotation);
    reading.grip = reading.grounded ? info.m_skidInfo : 1;
    // From the mount along the spring: a mount at height 1.0 with a spring of 0.3 m pointing down
    // puts the centre at 0.7.
    reading.position =
        ToVec(info.m_raycastInfo.m_hardPointWS) + ToVec(info.m_raycastInfo.m_wheelDirectionWS) * reading.springLength;
    return reading;
}

// Calls Current at once, so the wheels are hooked or unhooked here and not at the next SetDrive.
void RaycastWheels::SetActive(bool active) {
    active_ = active;
    Current();
}

void RaycastWheels::SetGroundLayers(LayerMask layers) { groundLayers_ = layers; }

}  // namespace dustline
