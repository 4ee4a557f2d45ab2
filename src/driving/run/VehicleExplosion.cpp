/*
 * Turns a hit on the car's sensor, or the car's touch of a kill surface, into a wreck and then
 * into a failed run. The view changes physics, sound and tyres itself and reports on its own
 * dispatcher; its mediator passes that on as `GameEvent::Failed` with the car's position. A kill
 * surface goes through events instead: its mediator dispatches `GameEvent::Explode`, which the
 * car's mediator answers, and reports a failure of its own after a shorter wait. `OnCreate` has to
 * record the friction and the tyres' parents before `ResetCar` can restore them.
 */
#include "driving/run/VehicleExplosion.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Members.h"
#include "engine/vehicle/VehicleAudio.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelCollider.h"
#include "frame/events/GameEvent.h"
#include "frame/types/GameTypes.h"

namespace dustline {
namespace {

const Registered<VehicleExplosionView> kVehicleExplosionView;
const Registered<FailPlane> kFailPlane;

constexpr std::size_t kTyreCount = 4;
constexpr float kReportDelay = 1;        // s from the explosion to its failure
constexpr float kFailPlaneDelay = 0.4f;  // s from the fail plane's touch to its failure

bool IsCar(const SceneObject& object) { return object.Tag() == "Player"; }

}  // namespace

void VehicleExplosionView::Describe(Members& members) {
    members.Field("vehicleController", vehicleController);
    members.Field("BodyCollider", BodyCollider);
    members.Field("MaxFriction", MaxFrictionMaterial);
    members.Field("ExplosionParticleRig", ExplosionParticleRig);
    members.Field("mRigidBody", mRigidBody);
    members.Field("mVehicleAudio", mVehicleAudio);
    members.Field("ExplosionSFX", ExplosionSFX);
    members.Field("Tyres", Tyres);
    members.Field("WheelColliders", WheelColliders);
}

void VehicleExplosionView::OnCreate() {
    TyresParent.clear();
    // Parent i belongs to tyre i, so a missing tyre still takes a slot with a null parent;
    // skipping it would hang the tyres after it on the wrong parents in `ResetCar`.
    for (std::size_t i = 0; i < Tyres.size() && i < kTyreCount; ++i) {
        TyresParent.push_back(Tyres[i] ? Tyres[i]->GetTransform().Parent() : nullptr);
    }
    if (BodyCollider) defaultFriction_ = BodyCollider->Friction();
}

void VehicleExplosionView::OnDestroy() {
    // Loose tyres of a wreck lie outside the car; they go with it.
    for (const Ref<SceneObject>& tyre : Tyres) {
        // A tyre still beneath the car is destroyed along with its parent, so just those outside
        // both this object and the controller's object are removed by hand.
        if (tyre && !tyre->GetTransform().IsWithin(Owner().GetTransform()) &&
            !(vehicleController && tyre->GetTransform().IsWithin(vehicleController->GetTransform()))) {
            Destroy(tyre);
        }
    }
}

void VehicleExplosionView::OnTriggerEnter(Collider&) {
    // Several colliders can enter during one crash; the flag lets the first through and holds
    // until `ResetCar`. `Explode` does not set it, so its callers do.
    if (isExploded_) return;
    Explode();
    isExploded_ = true;
}

Vec3 VehicleExplosionView::GetCarPosition() const {
    return vehicleController ? vehicleController->GetTransform().Position() : GetTransform().Position();
}

void VehicleExplosionView::Explode() {
    if (BodyCollider) BodyCollider->SetFriction(MaxFrictionMaterial);
    if (vehicleController) vehicleController->SetEnabled(false);
    if (mRigidBody) {
        // The blast sits 2 units back along the world's z axis, not the car's own, so the
        // direction of the push depends on the car's heading.
        mRigidBody->AddExplosionForce(150, mRigidBody->Position() - Vec3(0, 0, 2), 100, 10, ForceMode::Impulse);
    }
    if (ExplosionParticleRig) {
        // Each explosion plays the rig from its start, also a second one after a continue.
        ExplosionParticleRig->SetActive(true);
        for (const Ref<ParticleSystem>& system : ExplosionParticleRig->GetAllInChildren<ParticleSystem>())
            system->Play();
    }
    if (mVehicleAudio) mVehicleAudio->SetEnabled(false);
    // Two passes, because the tyres' blast is centred on their average position: all are loosened
    // and summed before the first is pushed. With four tyres at x = -1, 1, -1 and 1 the sum is 0,
    // and so is the centre's x.
    Vec3 sum(0);
    std::vector<Ref<Rigidbody>> bodies;
    for (const Ref<SceneObject>& tyre : Tyres) {
        if (!tyre) continue;
        if (Ref<SphereCollider> sphere = tyre->GetInChildren<SphereCollider>(Search::All)) sphere->SetEnabled(true);
        tyre->GetTransform().SetParent(nullptr);
        Ref<Rigidbody> body = tyre->GetInChildren<Rigidbody>(Search::All);
        if (body) {
            body->SetKinematic(false);
            body->SetUseGravity(true);
        }
        bodies.push_back(body);
        sum += tyre->GetTransform().Position();
    }
    const Vec3 centre = sum / static_cast<float>(kTyreCount);
    Random& random = Random::Shared();
    for (const Ref<Rigidbody>& body : bodies) {
        // Drawn anew for each tyre so that they scatter differently, and drawn before the body is
        // checked, so a tyre without one uses up random numbers too.
        const int force = random.Range(20, 40);
        const float x = random.Range(0.1f, 0.2f);
        const float y = random.Range(0.1f, 0.2f);
        const float z = random.Range(0.1f, 0.2f);
        const int radius = random.Range(7, 11);
        const int upwards = random.Range(1, 4);
        if (body) {
            body->AddExplosionForce(static_cast<float>(force), centre + Vec3(x, y, z), static_cast<float>(radius),
                                    static_cast<float>(upwards), ForceMode::Impulse);
        }
    }
    for (const Ref<WheelCollider>& wheel : WheelColliders) {
        if (wheel) wheel->SetEnabled(false);
    }
    if (ExplosionSFX) ExplosionSFX->Play();
    // This timer also runs when a fail plane set off the explosion; the plane's own report, after
    // 0.4 s, then comes before this one.
    Run(ExplosionTimer());
}

Routine VehicleExplosionView::ExplosionTimer() {
    co_await Seconds(kReportDelay);
    dispatcher.Dispatch(kResultEvent);
}

void VehicleExplosionView::ResetCar() {
    if (BodyCollider) BodyCollider->SetFriction(defaultFriction_);
    if (vehicleController) vehicleController->SetEnabled(true);
    for (const Ref<WheelCollider>& wheel : WheelColliders) {
        if (wheel) wheel->SetEnabled(true);
    }
    for (std::size_t i = 0; i < Tyres.size(); ++i) {
        const Ref<SceneObject>& tyre = Tyres[i];
        if (!tyre) continue;
        if (Ref<SphereCollider> sphere = tyre->GetInChildren<SphereCollider>(Search::All)) sphere->SetEnabled(false);
        if (Ref<Rigidbody> body = tyre->GetInChildren<Rigidbody>(Search::All)) body->SetKinematic(true);
        // The parent comes first: the rotation and position below are local, so they seat the tyre
        // on its parent only once it hangs there.
        if (i < TyresParent.size()) tyre->GetTransform().SetParent(TyresParent[i], Keep::LocalPose);
        tyre->GetTransform().SetLocalRotation(Quat());
        tyre->GetTransform().SetLocalPosition(Vec3(0));
    }
    isExploded_ = false;
    if (ExplosionParticleRig) ExplosionParticleRig->SetActive(false);
    if (mVehicleAudio) mVehicleAudio->SetEnabled(true);
    if (ExplosionSFX) ExplosionSFX->Stop();
}

void VehicleExplosionMediator::OnRegister() {
    Listen(view->dispatcher, kResultEvent, &VehicleExplosionMediator::OnResult);
    Listen(GameEvent::Explode, &VehicleExplosionMediator::OnExplode);
}

void VehicleExplosionMediator::OnResult() {
    Dispatch(GameEvent::Failed, FailData{FailType::Exploded, view->GetCarPosition()});
}

void VehicleExplosionMediator::OnExplode() {
    // The fail plane's explosion marks the car as a wreck too, so that its sensor does not blow it up again.
    view->Explode();
    view->MarkExploded();
}

// The surface may be a trigger or a solid collider: both callbacks end in the same event, and
// objects without the car's tag are ignored.
void FailPlane::OnTriggerEnter(Collider& other) {
    if (IsCar(other.Owner())) dispatcher.Dispatch(kResultEvent);
}

void FailPlane::OnCollisionEnter(const Collision& collision) {
    if (collision.collider && IsCar(collision.collider->Owner())) dispatcher.Dispatch(kResultEvent);
}

void FailPlaneMediator::OnRegister() {
    Listen(view->dispatcher, kResultEvent, &FailPlaneMediator::OnResult);
    Listen(GameEvent::Retry, &FailPlaneMediator::OnRunStart);
    Listen(GameEvent::CheckPoint, &FailPlaneMediator::OnRunStart);
}

void FailPlaneMediator::OnResult() {
    // One touch can be followed by more while the wreck tumbles, so the first alone counts, and
    // none outside play. `OnRunStart` clears the flag on a retry or a continue.
    if (gameModel->State() != GameState::Playing || exploded_) return;
    Dispatch(GameEvent::Explode);
    exploded_ = true;
    Run(FailAndExplode());
}

Routine FailPlaneMediator::FailAndExplode() {
    co_await Seconds(kFailPlaneDelay);
    Dispatch(GameEvent::StopAudio, AudioClipType::Explosion);
    // Looked up after the wait, as the car may be gone by then; the failure is still reported, at
    // the origin.
    Ref<SceneObject> car = vehicleModel->Vehicle();
    Dispatch(GameEvent::Failed, FailData{FailType::Exploded, car ? car->GetTransform().Position() : Vec3(0)});
}

}  // namespace dustline
