/*
 * Turns throttle, brake, handbrake and steering into drive, brake and steer for a raycast wheel
 * simulation, and adds forces of its own to the car's rigidbody. The simulation is built with one
 * entry per collected wheel, so an index means the same wheel in both. A physics step first reads
 * what the wheels found, then eases the steering, sets the wheels' input, applies rolling
 * resistance and the standstill hold, and last moves the revs and load. The visible tyres are
 * posed later in the frame from the same readings.
 */
#include "engine/vehicle/VehicleController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastWheels.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/vehicle/WheelCollider.h"

namespace dustline {
namespace {

const Registered<VehicleController> kVehicleController;

constexpr int kGears = 5;
constexpr float kHoldSpeed = 0.4f;      // m/s below which a braked car is held still
constexpr float kHoldReturn = 0.25f;    // s in which a held car is brought back to where it was held
constexpr float kRevsPerSecond = 2.5f;  // how quickly the revs follow the engine, in its range a second

/// The share of the drive force that is left at this share of the top speed.
float DriveShare(float speedShare, float shape) {
    if (speedShare >= 1) return 0;
    // Shape 0 gives the power 8 and shape 1 the power 1. At 0.5 the power is 4.5, so at half the
    // top speed about 96% of the force is left.
    const float power = Lerp(8.0f, 1.0f, Clamp01(shape));
    // A negative share means the car moves against the throttle; raised to 0 it gives the full
    // force and keeps a negative base out of the power.
    return 1 - std::pow(std::max(speedShare, 0.0f), power);
}

RaycastWheels::Tuning TuningOf(const WheelCollider& wheel, Vec3 mount, float tireFriction) {
    RaycastWheels::Tuning tuning;
    tuning.mount = mount;
    tuning.radius = wheel.radius;
    tuning.restLength = wheel.suspensionRest;
    tuning.stiffness = wheel.suspensionStiffness;
    tuning.compression = wheel.dampingCompression;
    tuning.relaxation = wheel.dampingRelaxation;
    tuning.friction = wheel.friction * tireFriction;
    tuning.rollInfluence = wheel.rollInfluence;
    if (!wheel.Running()) {  // a wheel that is off neither carries nor grips
        tuning.stiffness = tuning.compression = tuning.relaxation = tuning.friction = 0;
        tuning.maxSpringForce = 0;
    }
    return tuning;
}

}  // namespace

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

void VehicleController::OnCreate() {
    body_ = Owner().Get<Rigidbody>();
    if (!body_) throw Error("the car \"{}\" has a VehicleController but no Rigidbody", Name());
    wheels_ = Owner().GetAllInChildren<WheelCollider>(Search::All);
    std::vector<RaycastWheels::Tuning> tunings;
    for (const Ref<WheelCollider>& wheel : wheels_) {
        const Vec3 mount = GetTransform().InverseTransformPoint(wheel->GetTransform().Position());
        tunings.push_back(TuningOf(*wheel, mount, tireFriction));
    }
    // With no wheels or just one, front never exceeds back and the default wheel base stays.
    // Otherwise it is at least 0.5 m, so that SteerLimit still gets a usable angle from wheels set
    // close together.
    float front = -1e9f, back = 1e9f;
    for (const RaycastWheels::Tuning& tuning : tunings)
        front = std::max(front, tuning.mount.z), back = std::min(back, tuning.mount.z);
    if (front > back) wheelBase_ = std::max(front - back, 0.5f);
    physics_ = std::make_unique<RaycastWheels>(*body_, std::move(tunings));
}

void VehicleController::OnEnable() {
    if (physics_) physics_->SetActive(true);
}

void VehicleController::OnDisable() {
    if (physics_) physics_->SetActive(false);
    holding_ = false;
    for (const Ref<WheelCollider>& wheel : wheels_) {
        // IsGrounded and GetGroundHit answer false from here until a physics step finds the ground
        // again, which also stops the dust.
        if (wheel) wheel->grounded_ = false;
    }
}

void VehicleController::OnDestroy() { physics_.reset(); }

float VehicleController::Speed() const {
    if (!body_) return 0;
    // Only the part along the heading counts: a car sliding squarely sideways has a speed of 0.
    return glm::dot(body_->Velocity(), body_->Rotation() * kForward);
}

float VehicleController::SteerLimit() const {
    const float speed = std::abs(Speed());
    if (speed < 0.5f) return maxSteerAngle;
    // The angle whose tangent is the wheel base over the bend's radius, speed² / steerGrip. With
    // 2.7 m and a grip of 9, 10 m/s gives atan(0.243), about 14 degrees, and 20 m/s about 3.5. The
    // early return above keeps the division away from zero.
    return std::min(maxSteerAngle, Degrees(std::atan(wheelBase_ * std::max(steerGrip, 0.1f) / (speed * speed))));
}

int VehicleController::GroundedWheelCount() const {
    int count = 0;
    for (const Ref<WheelCollider>& wheel : wheels_) count += wheel && wheel->IsGrounded() ? 1 : 0;
    return count;
}

void VehicleController::ResetTo(Vec3 position, Quat rotation) {
    GetTransform().SetPose(position, rotation);
    if (body_) {
        body_->SetVelocity({});
        body_->SetAngularVelocity({});
    }
    steerShare_ = steerAngle_ = 0;
    // Dropping the hold lets a car that is still braked take its new place as the point to be held
    // at. The inputs are left alone, so a throttle that is still down drives it off again.
    holding_ = false;
}

void VehicleController::OnPhysicsStep() {
    if (!physics_ || !body_) return;
    Rigidbody& body = *body_;
    const float step = Time::kPhysicsStep;

    // What the wheels found in the last step.
    Vec3 groundNormal;
    int grounded = 0;
    for (int i = 0; i < physics_->Count(); ++i) {
        if (!wheels_[i]) continue;
        WheelCollider& wheel = *wheels_[i];
        const RaycastWheels::Reading reading = physics_->Read(i);
        wheel.grounded_ = reading.grounded && wheel.Running();
        wheel.suspensionLength_ = reading.springLength;
        // This is still the last step's angle, the one these readings were made with; the new one
        // is worked out further down.
        wheel.steerAngle_ = wheel.steers ? steerAngle_ : 0;
        if (!wheel.grounded_) continue;
        ++grounded;
        groundNormal += reading.normal;
        const Quat heading = body.Rotation() * AngleAxis(wheel.steerAngle_, kUp);
        const Vec3 slide = body.PointVelocity(reading.point);
        const float rolling = glm::dot(slide, heading * kForward);
        // The forward slip is the part of the rolling speed that the grip does not take up: 10 m/s
        // at a grip of 0.8 leaves 2 m/s. The sideways slip is the whole speed across the wheel.
        wheel.hit_ = {reading.point,
                      reading.normal,
                      reading.ground,
                      reading.springForce,
                      rolling * (1 - reading.grip),
                      glm::dot(slide, heading * kRight)};
        // Speed over circumference, times 60: 10 m/s on a 0.42 m wheel is about 227. In the air
        // this line is not reached and the last value stays.
        wheel.rpm_ = rolling / (2 * kPi * std::max(wheel.radius, 0.01f)) * 60;
    }
    // In the air the sum is zero, but the normal is used only by the hold, which needs three
    // wheels on the ground.
    groundNormal = Normalized(groundNormal);

    const float throttleIn = Clamp(throttle, -1, 1);
    const float brakeIn = Clamp01(brake);
    const float handbrakeIn = Clamp01(handbrake);
    const float speed = Speed();
    const float wanted = Clamp(steering, -1, 1);
    const bool returning = std::abs(wanted) < std::abs(steerShare_) || wanted * steerShare_ < 0;
    // A time shorter than one step counts as one step, which avoids a division by zero. With the
    // defaults, going from full left to full right takes 0.12 s back to straight and then 0.25 s
    // out.
    const float pace = 1 / std::max(returning ? steerReturnTime : steerTime, step);
    // Past straight ahead a returning steer goes on at the pace of steering in.
    const float toward = returning && wanted * steerShare_ < 0 ? 0 : wanted;
    steerShare_ = MoveTowards(steerShare_, toward, pace * step);
    steerAngle_ = steerShare_ * SteerLimit();

    // The share is measured along the throttle's direction. Reversing while rolling forwards at 10
    // m/s gives -10 / 8, which DriveShare treats as standing still, so the full force works
    // against the motion.
    const float speedShare =
        throttleIn >= 0 ? speed / std::max(maxSpeed, 0.1f) : -speed / std::max(maxReverseSpeed, 0.1f);
    // The brakes win over the throttle: a car braked with the throttle still down is not driven on.
    const float braking = std::max(brakeIn, handbrakeIn);
    const float drive = throttleIn * maxDriveForce * DriveShare(speedShare, forceCurveShape) * (1 - braking);
    for (int i = 0; i < physics_->Count(); ++i) {
        if (!wheels_[i]) continue;
        const WheelCollider& wheel = *wheels_[i];
        const Vec3 mount = GetTransform().InverseTransformPoint(wheel.GetTransform().Position());
        // Renewed on every step, so a wheel that is moved, retuned or switched off while driving
        // takes effect without rebuilding the simulation.
        physics_->SetTuning(i, TuningOf(wheel, mount, tireFriction));
        RaycastWheels::Drive input;
        input.force = wheel.driven && wheel.Running() ? drive : 0;
        input.brake = (brakeIn + (wheel.handbrake ? handbrakeIn : 0)) * maxBrakeForce;
        input.steer = wheel.steers ? steerAngle_ : 0;
        physics_->SetDrive(i, input);
    }

    // Rolling resistance and, with the throttle let go, the engine's braking: along the heading, never past a stand.
    if (grounded >= 2 && !holding_) {
        float slowing = rollingResistance;
        // At half the top speed with the throttle released, the defaults slow the car by 0.3 + 2.5
        // * 0.5 = 1.55 m/s².
        if (std::abs(throttleIn) < 0.05f)
            slowing += engineBraking * Clamp01(std::abs(speed) / std::max(maxSpeed, 0.1f));
        const float change = std::min(slowing * step, std::abs(speed));
        body.AddForce(body.Rotation() * kForward * (speed > 0 ? -change : change), ForceMode::VelocityChange);
    }

    // The wheels' friction lets a braked car creep down a slope; a car that is braked to a stand is held instead.
    const bool braked = (brakeIn > 0.1f || handbrakeIn > 0.1f) && std::abs(throttleIn) < 0.05f;
    const bool standing = grounded >= 3 && glm::length(body.Velocity()) < kHoldSpeed;
    // The speed is tested only on entering the hold. A held car that is pushed faster stays held
    // to its first place until the brake is released, the throttle is pressed or fewer than three
    // wheels touch.
    if (!braked || grounded < 3) {
        holding_ = false;
    } else if (!holding_ && standing) {
        holding_ = true;
        holdAt_ = body.Position();
    }
    if (holding_) {
        const Vec3 gravity = Physics::Gravity();
        // Cancels only gravity's pull along the slope; the part into the ground stays, so the
        // suspension goes on carrying the car.
        body.AddForce(-(gravity - groundNormal * glm::dot(gravity, groundNormal)), ForceMode::Acceleration);
        // A car put somewhere else while held (its pose reaches the body a step later) is held where it is now.
        if (glm::length(holdAt_ - body.Position()) > 1) holdAt_ = body.Position();
        Vec3 drift = holdAt_ - body.Position();
        drift -= groundNormal * glm::dot(drift, groundNormal);
        const Vec3 velocity = body.Velocity();
        // The speed along the ground is replaced, not added to: 0.1 m of drift gives 0.4 m/s back.
        // The speed along the normal is kept so that the springs can settle.
        body.SetVelocity(groundNormal * glm::dot(velocity, groundNormal) + drift / kHoldReturn);
        const Vec3 spin = body.AngularVelocity();
        body.SetAngularVelocity(spin - groundNormal * glm::dot(spin, groundNormal));
    }

    // A stepped engine: the revs climb through each gear and drop at the change; off the ground they follow the pedal.
    const float topShare = Clamp01(std::abs(speed) / std::max(maxSpeed, 0.1f));
    const float gearPosition = topShare * kGears;
    // Capping the gear at the last one keeps top speed at the end of fifth gear instead of at the
    // start of a sixth. At half the top speed the position is 2.5, halfway through third, and the
    // revs aim for 0.2 + 0.8 * 0.5 = 0.6.
    const float inGear = gearPosition - std::min(std::floor(gearPosition), float(kGears - 1));
    float targetRevs = grounded > 0 ? 0.2f + 0.8f * std::min(inGear, 1.0f) : std::abs(throttleIn);
    if (grounded > 0 && std::abs(speed) < 1) targetRevs = 0.1f + 0.4f * std::abs(throttleIn);
    revs_ = MoveTowards(revs_, targetRevs, kRevsPerSecond * step);
    load_ = MoveTowards(load_, std::abs(throttleIn) * (grounded > 0 ? 1.0f : 0.3f), 4 * step);
}

void VehicleController::OnLateUpdate() {
    if (!physics_) return;
    const Transform& car = GetTransform();
    for (int i = 0; i < physics_->Count(); ++i) {
        if (!wheels_[i] || !wheels_[i]->tyre) continue;
        const WheelCollider& wheel = *wheels_[i];
        const RaycastWheels::Reading reading = physics_->Read(i);
        const Vec3 mount = car.InverseTransformPoint(wheel.GetTransform().Position());
        const Vec3 centre = car.TransformPoint(mount - kUp * reading.springLength);
        // The spin about the axle applies first and the steering second; swapped, a steered tyre
        // would wobble as it rolls.
        const Quat turn = AngleAxis(wheel.steers ? steerAngle_ : 0, kUp) * AngleAxis(reading.spin, kRight);
        wheel.tyre->SetPose(centre, car.Rotation() * turn);
    }
}

void VehicleController::Describe(Members& members) {
    members.Field("throttle", throttle);
    members.Field("brake", brake);
    members.Field("handbrake", handbrake);
    members.Field("steering", steering);
    members.Field("maxDriveForce", maxDriveForce);
    members.Field("forceCurveShape", forceCurveShape);
    members.Field("maxSpeed", maxSpeed);
    members.Field("maxReverseSpeed", maxReverseSpeed);
    members.Field("maxBrakeForce", maxBrakeForce);
    members.Field("tireFriction", tireFriction);
    members.Field("maxSteerAngle", maxSteerAngle);
    members.Field("steerTime", steerTime);
    members.Field("steerReturnTime", steerReturnTime);
    members.Field("steerGrip", steerGrip);
    members.Field("rollingResistance", rollingResistance);
    members.Field("engineBraking", engineBraking);
}

}  // namespace dustline
