/*
 * Handles what the car touches on its way: checkpoints, coins, the finish and breakable objects.
 * Views filter the trigger for the car and pass the contact to their mediators, which change the
 * game model. A checkpoint leaves a marker object that outlives the scene and carries a record of
 * the run; coins taken later update that record, and Restore applies it to a reloaded level. The
 * finish runs as a chain of timed routines from contact to Success, with isSent_ ending whatever
 * is still under way. Breakable objects need no mediator and do their own breaking and fading.
 */
#include "driving/level/LevelTriggers.h"

#include <algorithm>

#include "driving/camera/SuccessCameraController.h"
#include "driving/camera/VehicleCameraController.h"
#include "driving/effects/CarEffects.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"
#include "engine/vehicle/VehicleController.h"
#include "frame/events/GameEvent.h"
#include "frame/player/LevelResultVo.h"

namespace dustline {
namespace {

const Registered<CheckPoint> kCheckPoint;
const Registered<CoinView> kCoinView;
const Registered<FinishPoint> kFinishPoint;
const Registered<FragileObject> kFragileObject;

constexpr const char* kMarker = "Checkpoint";
constexpr float kFinishStep = 1;  // s between the finish's steps
constexpr float kFadeSpeed = 0.4f;
constexpr float kCarLift = 0.6f;  // m: the start point's height above the start line's road
constexpr float kSameCoin = 1;    // m: a coin or checkpoint of the reloaded level this near a noted one is that one

bool IsCar(const Collider& collider) { return collider.Owner().Tag() == "Player"; }

}  // namespace

// Keeps the record in step after the checkpoint. With 3 coins noted and 2 more taken, it holds 5,
// and the places of those two are no longer in coinsLeft.
void CheckPointRun::CoinTaken(Vec3 at) {
    collectedCoin += 1;
    const auto same = [&](Vec3 left) { return glm::distance(left, at) < kSameCoin; };
    // Coins are matched by place, as a reloaded level has new objects. Coins less than 1 m apart
    // would be taken for one another; at exactly 1 m they are distinct.
    coinsLeft.erase(std::remove_if(coinsLeft.begin(), coinsLeft.end(), same), coinsLeft.end());
}

void CheckPointRun::Restore(IGameModel& gameModel, Vec3 marker) const {
    // The count is set and not added, so restoring twice gives the same result.
    if (gameModel.LastResult()) gameModel.LastResult()->CollectedCoin = collectedCoin;
    for (const Ref<CheckPoint>& checkPoint : Scenes::FindComponents<CheckPoint>()) {
        if (checkPoint->Torch && glm::distance(checkPoint->GetTransform().Position(), marker) < kSameCoin)
            checkPoint->Torch->SetActive(true);
    }
    for (const Ref<CoinView>& coin : Scenes::FindComponents<CoinView>()) {
        const Vec3 at = coin->GetTransform().Position();
        const bool left = std::any_of(coinsLeft.begin(), coinsLeft.end(),
                                      [&](Vec3 noted) { return glm::distance(noted, at) < kSameCoin; });
        // A coin with no noted place nearby was already taken. With an empty list, all coins of
        // the level go.
        if (!left) DestroyNow(Ref<SceneObject>(coin->Owner()));
    }
}

void CheckPoint::Describe(Members& members) { members.Field("Torch", Torch); }

void CheckPoint::OnTriggerEnter(Collider& other) {
    if (!IsCar(other) || isCollided_) return;
    // The car may enter with several colliders; the flag lets one contact through.
    isCollided_ = true;
    dispatcher.Dispatch(kResultEvent);
}

void CheckPointMediator::OnRegister() { Listen(view->dispatcher, kResultEvent, &CheckPointMediator::OnResult); }

void CheckPointMediator::OnResult() {
    // As long as the used flag stays set, later checkpoints in the run change nothing.
    if (gameModel->State() != GameState::Playing || gameModel->IsCheckPointUsed()) return;
    if (view->Torch) view->Torch->SetActive(true);
    gameModel->SetIsCheckPointUsed(true);
    while (Ref<SceneObject> old = Scenes::FindWithTag(kMarker)) DestroyNow(old);
    SceneObject& marker = SceneObject::Create(kMarker);
    marker.SetTag(kMarker);
    // The marker has to survive the reload of the level, because the place to continue from and
    // the record hang on it.
    Scenes::KeepAcrossLoads(marker);
    gameModel->SetLastCheckPoint(marker.GetTransform());
    // The car goes on from where it stands as high above the road as at the start, not sunk to its axles.
    marker.GetTransform().SetPose(view->GetTransform().Position() + kUp * kCarLift, view->GetTransform().Rotation());
    gameModel->SetCheckPointTime(gameModel->CurrentTime());
    CheckPointRun& record = marker.Add<CheckPointRecord>().run;
    record.collectedCoin = gameModel->LastResult() ? gameModel->LastResult()->CollectedCoin : 0;
    for (const Ref<CoinView>& coin : Scenes::FindComponents<CoinView>()) {
        // A coin just picked can still be in the scene, waiting for its removal, so its flag
        // decides and not its presence.
        if (!coin->Picked()) record.coinsLeft.push_back(coin->GetTransform().Position());
    }
}

void CoinView::OnTriggerEnter(Collider& other) {
    if (!IsCar(other) || picked_) return;
    picked_ = true;
    dispatcher.Dispatch(kResultEvent);
}

void CoinMediator::OnRegister() { Listen(view->dispatcher, kResultEvent, &CoinMediator::OnResult); }

void CoinMediator::OnResult() {
    Dispatch(GameEvent::PlayAudio, AudioClipType::PickCoin);
    if (gameModel->LastResult()) gameModel->LastResult()->CollectedCoin += 1;
    // Without a checkpoint there is no marker, and the coin counts in the result alone.
    if (Ref<Transform> marker = gameModel->LastCheckPoint()) {
        if (Ref<CheckPointRecord> record = marker->Owner().Get<CheckPointRecord>())
            record->run.CoinTaken(view->GetTransform().Position());
    }
    // Sent after the count has been raised, since the HUD reads the result again when it hears
    // this.
    Dispatch(GameEvent::CoinChanged);
    Destroy(Ref<SceneObject>(view->Owner()));
}

void FinishPoint::OnTriggerEnter(Collider& other) {
    if (IsCar(other)) dispatcher.Dispatch(kResultEvent);
}

void FinishPointMediator::OnRegister() { Listen(view->dispatcher, kResultEvent, &FinishPointMediator::OnResult); }

void FinishPointMediator::OnResult() {
    if (isSent_) return;
    Ref<SceneObject> car = vehicleModel->Vehicle();
    if (!car) return;
    controller_ = car->Get<VehicleController>();
    // Completed stops the HUD's clock and the stuck rule, and makes the HUD ignore pause and
    // settings.
    gameModel->SetState(GameState::Completed);
    vehicleModel->SetCamera(Enum::CameraMode::Follow);
    if (Ref<HazardLightSystem> hazard = car->GetInChildren<HazardLightSystem>()) hazard->OpenHazardLight();
    // Timeline from the contact: braking starts after 1 s and Success follows after 2 s. A second
    // contact before that starts another chain, which ends at an isSent_ check once the first has
    // sent.
    Run(StopTheCar());
}

Routine FinishPointMediator::StopTheCar() {
    co_await Seconds(kFinishStep);
    if (isSent_) co_return;
    brake_ = true;
    Dispatch(GameEvent::Brake, true);
    Run(End());
}

void FinishPointMediator::OnPhysicsStep() {
    if (!brake_ || isSent_ || !controller_) return;
    // Written again in each physics step, so that driver input set in between does not last. It
    // ends when the success is sent.
    controller_->brake = 1;
    controller_->throttle = 0;
    controller_->steering = 0;
}

Routine FinishPointMediator::End() {
    co_await Seconds(kFinishStep);
    if (isSent_) co_return;
    vehicleModel->Disable();
    if (Ref<SceneObject> camera = Scenes::FindWithTag("MainCamera")) {
        if (Ref<VehicleCameraController> rig = camera->Get<VehicleCameraController>()) rig->SetEnabled(false);
        if (Ref<SuccessCameraController> finish = camera->Get<SuccessCameraController>()) {
            // The target is set before the camera is enabled and reset, so that Reset can already
            // work with the car.
            if (Ref<SceneObject> car = vehicleModel->Vehicle()) finish->Target = car->GetTransform();
            finish->SetEnabled(true);
            finish->Reset();
        }
    }
    Run(ReleaseBrakes());
    Dispatch(GameEvent::Success);
    // Set after the dispatch; from here on the physics step no longer touches the controls and
    // waiting routines return.
    isSent_ = true;
}

Routine FinishPointMediator::ReleaseBrakes() {
    co_await Seconds(kFinishStep);
    if (isSent_) co_return;  // the success is always sent by now, so the brake lights stay on
    brake_ = false;
    Dispatch(GameEvent::Brake, false);
}

void FragileObject::Describe(Members& members) {
    members.Field("Shell", Shell);
    members.Field("Durability", Durability);
    members.Field("ClipType", ClipType);
    members.Field("DefaultMat", DefaultMat);
    members.Field("BrokenMat", BrokenMat);
    members.Field("ExplosionForce", ExplosionForce);
    members.Field("ExplosionRadius", ExplosionRadius);
    members.Field("ParticleSystems", ParticleSystems);
    members.Field("WillBeHiddenObjects", WillBeHiddenObjects);
}

// The parts are gathered once, before anything breaks; later loops check each reference, as a
// piece may have been destroyed meanwhile.
void FragileObject::OnCreate() {
    box_ = Owner().Get<BoxCollider>();
    bodies_ = Owner().GetAllInChildren<Rigidbody>(Search::All);
    renderers_ = Owner().GetAllInChildren<MeshRenderer>(Search::All);
    colliders_ = Owner().GetAllInChildren<Collider>(Search::All);
}

void FragileObject::OnTriggerEnter(Collider& other) {
    if (!IsCar(other) || isBroken_) return;
    Ref<Rigidbody> body = other.Owner().GetInParents<Rigidbody>();
    const float speed = body ? glm::length(body->Velocity()) : 0.0f;
    // A touch that is too slow leaves the object whole, and a later, faster one can still break
    // it. At a Durability of 5, a speed of 4.9 does nothing and 5 breaks it. A car without a body
    // counts as standing still.
    if (speed < Durability) return;
    if (Shell) Shell->SetEnabled(false);
    if (box_) box_->SetEnabled(false);
    carCollider_ = Ref<Collider>(&other, other);
    for (const Ref<Rigidbody>& piece : bodies_) {
        if (!piece) continue;
        // A kinematic body does not react to forces, so the pieces are released before the
        // explosion at the end of the frame.
        piece->SetKinematic(false);
        piece->SetUseGravity(true);
    }
    if (BrokenMat) {
        for (const Ref<MeshRenderer>& renderer : renderers_) {
            if (renderer)
                renderer->materials.assign(renderer->materials.empty() ? 1 : renderer->materials.size(), BrokenMat);
        }
    }
    for (const Ref<ParticleSystem>& particles : ParticleSystems) {
        if (particles) particles->Play();
    }
    for (const Ref<SceneObject>& hidden : WillBeHiddenObjects) {
        if (hidden) hidden->SetActive(false);
    }
    Run(DestroyThyself());
    isBroken_ = true;
}

Routine FragileObject::DestroyThyself() {
    co_await EndOfFrame();
    const Vec3 own = GetTransform().Position();
    const Vec3 car = carCollider_ ? carCollider_->GetTransform().Position() : own;
    // The push starts halfway between object and car: with the object at x = 0 and the car at x =
    // 4, that is x = 2. If the car's collider has gone, the object's own position serves.
    const Vec3 middle = (own + car) * 0.5f;
    for (const Ref<Rigidbody>& piece : bodies_) {
        // The random factor gives each piece a force between 450 and 600, so they don't all fly
        // alike.
        if (piece) piece->AddExplosionForce(500 * Random::Shared().Range(0.9f, 1.2f), middle, 30);
    }
    co_await Seconds(4);
    // The object is switched off and not destroyed. In the 4 s before this, alpha_ drops by about
    // 1.6.
    Owner().SetActive(false);
}

void FragileObject::OnUpdate() {
    if (!isBroken_) return;
    alpha_ -= kFadeSpeed * Time::Delta();
    // Colliders stay on at first, so the pieces can still hit things, and go off as the fade
    // passes this band, which takes 0.25 s at 0.4 per second.
    if (alpha_ > 0.6f && alpha_ < 0.7f) {
        for (const Ref<Collider>& collider : colliders_) {
            if (collider) collider->SetEnabled(false);
        }
    }
    for (const Ref<MeshRenderer>& renderer : renderers_) {
        if (renderer && !renderer->materials.empty()) renderer->OwnMaterial().SetFloat("_Alpha", alpha_);
    }
}

}  // namespace dustline
