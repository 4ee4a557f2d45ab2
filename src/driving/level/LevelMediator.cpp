/*
 * Runs a level's rules while the car drives through it. The level mediator publishes its view to
 * the level model, takes the car's controller on StartLevel and from then on reports a car that
 * stays off its wheels for too long. Start and finish lines are triggers that send StartTime and
 * StopTime over the shared dispatcher; the mediator turns these into a time scale of 1 or 0, which
 * lets the HUD's clock run or stand. Road pieces record in the game model which of them the car
 * touched last.
 */
#include "driving/level/LevelMediator.h"

#include "driving/effects/CarEffects.h"
#include "driving/hud/HudScreen.h"
#include "driving/run/FailData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelCollider.h"
#include "frame/config/GameConfig.h"
#include "frame/events/GameEvent.h"
#include "frame/player/SettingsVo.h"

namespace dustline {
namespace {

const Registered<Road> kRoad;
const Registered<RoadContainer> kRoadContainer;
const Registered<TimerStarterView> kTimerStarterView;
const Registered<TimerStopperView> kTimerStopperView;

// A car resting on two wheels counts as stuck, one on three does not.
constexpr int kGroundedToMove = 3;
constexpr float kFinishDrag = 1.5f;

bool IsCar(const Collider& collider) { return collider.Owner().Tag() == "Player"; }

// Returns the first match in tree order, or null when nothing has that name.
Ref<Transform> Below(SceneObject& root, std::string_view name) {
    for (SceneObject* object : root.Tree()) {
        if (object->Name() == name) return object->GetTransform();
    }
    return nullptr;
}

}  // namespace

void LevelMediator::OnRegister() {
    Listen(GameEvent::StartTime, &LevelMediator::OnStartTime);
    Listen(GameEvent::StopTime, &LevelMediator::OnStopTime);
    Listen(GameEvent::CheckPoint, &LevelMediator::OnCheckPoint);
    Listen(GameEvent::StartLevel, &LevelMediator::OnStartLevel);
    // A level built from its record brings its start and finish lines with it, after the scene was authored.
    if (!view->StartPoint) view->StartPoint = Below(view->Owner(), "StartPoint");
    if (!view->FinishPoint) view->FinishPoint = Below(view->Owner(), "FinishPoint");
    levelModel->SetLevelView(view);
    sceneModel->SetLevelLoading(false);
}

void LevelMediator::OnRemove() {
    // If the next level's mediator has registered before this one is removed, the model already
    // holds the newer view, which must stay.
    if (levelModel->GetLevelView() == view) levelModel->SetLevelView(nullptr);
    controller_ = nullptr;
}

void LevelMediator::OnStartLevel() {
    Ref<SceneObject> car = vehicleModel->Vehicle();
    if (!car) return;
    // Until a car has arrived the controller is null and the stuck rule rests. Each StartLevel
    // with a car takes the controller anew, as the car may be another one.
    controller_ = car->Get<VehicleController>();
    stuckTime_ = 0;
}

void LevelMediator::OnPhysicsStep() {
    if (gameModel->State() != GameState::Playing || !controller_) return;
    if (controller_->GroundedWheelCount() >= kGroundedToMove) {
        // The time has to be unbroken: one step with three wheels down starts it again from 0, as
        // does a checkpoint.
        stuckTime_ = 0;
        return;
    }
    stuckTime_ += Time::Delta();
    if (stuckTime_ > GameConfig::Get().StuckTime) {
        Dispatch(GameEvent::Failed, FailData{FailType::Stuck, controller_->GetTransform().Position()});
    }
}

void LevelMediator::OnFocusChanged(bool focused) {
    // Regaining focus does not resume the run, and losing it in another state sends nothing.
    if (!focused && gameModel->State() == GameState::Playing) Dispatch(GameEvent::Pause);
}

void Road::Describe(Members& members) {
    members.Field("Next", Next);
    members.Field("Previous", Previous);
    members.Field("Index", Index);
}

void Road::OnTriggerEnter(Collider& other) {
    if (IsCar(other)) dispatcher.Dispatch(RoadPiecEvent::PlayerContact);
}

void RoadMediator::OnRegister() { Listen(view->dispatcher, RoadPiecEvent::PlayerContact, &RoadMediator::OnContact); }

void RoadMediator::OnContact() {
    // Touching the same piece again leaves the model untouched.
    if (gameModel->LastRoadPieceIndex() != view->Index) gameModel->SetLastRoadPieceIndex(view->Index);
}

void RoadContainer::Describe(Members& members) {
    members.Field("StartPiece", StartPiece);
    members.Field("EndPiece", EndPiece);
}

void RoadContainer::OnFirstFrame() {
    Ref<SceneObject> finish = Scenes::Find("FinishLine");
    Ref<SceneObject> start = Scenes::Find("StartLine");
    // Both lines are found by name in the scene, so renaming either object stops the level here.
    if (!finish || !start) throw Error("The level lacks its StartLine or FinishLine");
    for (SceneObject* root : {finish.Get(), start.Get(), &Owner()}) {
        // The whole tree is moved, since a layer set on the root alone would leave the child
        // objects on their old layers.
        for (SceneObject* object : root->Tree()) object->SetLayer(kRoadLayer);
    }
}

void TimerStarterView::OnTriggerEnter(Collider& other) {
    if (!IsCar(other)) return;
    // The camera change is written to the vehicle model and to the player's settings, so the two
    // agree on the mode.
    if (vehicleModel->CameraMode() != Enum::CameraMode::Follow) {
        vehicleModel->SetCameraMode(Enum::CameraMode::Follow);
        vehicleModel->SetCamera(Enum::CameraMode::Follow);
        if (playerModel->Settings()) playerModel->Settings()->CameraMode = Enum::CameraMode::Follow;
    }
    if (Ref<Button> button = HudScreenView::ChangeCameraButtonStatic()) {
        // This stands before the reached_ check on purpose of the repeat: a button that was usable
        // is locked by one crossing and usable again after the next.
        button->interactable = !button->interactable;
        Graphic* graphic = button->targetGraphic ? button->targetGraphic.Get() : button->Owner().Get<Graphic>().Get();
        if (graphic && graphic->color == kRed) graphic->color = kWhite;
    }
    if (reached_) return;
    // Set before the dispatch, so a further contact cannot start the clock a second time.
    reached_ = true;
    contextDispatcher->Dispatch(GameEvent::StartTime);
}

void TimerStopperView::OnTriggerEnter(Collider& other) {
    if (!IsCar(other) || reached_) return;
    reached_ = true;
    SceneObject& car = other.Owner();
    // The collider that touched the line may sit deep in the car, so the parts are looked up
    // through its parents, and any that are absent are skipped.
    if (Ref<HazardLightSystem> hazard = car.GetInParents<HazardLightSystem>()) hazard->OpenHazardLight();
    if (Ref<ShadowCast> shadow = car.GetInParents<ShadowCast>(); shadow && shadow->projector) {
        shadow->projector->Owner().SetActive(false);
    }
    if (Ref<VehicleController> controller = car.GetInParents<VehicleController>()) {
        controller->brake = 1;
        controller->handbrake = 1;
    }
    // The added drag slows the body even where the wheels have no grip.
    if (Ref<Rigidbody> body = car.GetInParents<Rigidbody>()) body->SetDrag(kFinishDrag);
    contextDispatcher->Dispatch(GameEvent::StopTime);
}

}  // namespace dustline
