/*
 * Ties the garage stage to the game's events. A changed vehicle makes the mediator ask for a car
 * to be loaded, with the holder as the event's argument, and the loaded car is then taken from the
 * vehicle model and frozen. Screen changes and adverts switch the stage object on and off, and
 * registering and removing the mediator tell the scene model whether the garage is loaded.
 */
#include "screens/garage/GarageView.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Members.h"
#include "frame/events/GameEvent.h"
#include "screens/garage/AlternativeGarageCameras.h"

namespace dustline {
namespace {

const Registered<GarageView> kGarageView;

}  // namespace

void GarageView::Describe(Members& members) {
    members.Field("CarHolder", CarHolder);
    members.Field("ReflectionMap", ReflectionMap);
    members.Field("CarController", CarController);
}

void GarageView::Clear() {
    if (!CarHolder) return;
    // The children are gathered first, so that destroying them cannot disturb the list being
    // walked.
    std::vector<Ref<SceneObject>> children;
    for (Transform* child : CarHolder->Children()) children.emplace_back(&child->Owner());
    for (const Ref<SceneObject>& child : children) Destroy(child);
}

void GarageMediator::OnRegister() {
    Listen(GameEvent::VehicleChanged, &GarageMediator::OnVehicleChanged);
    Listen(GameEvent::CarLoaded, &GarageMediator::OnCarLoaded);
    Listen(ScreenEvent::ChangeScreen, &GarageMediator::OnChangeScreen);
    Listen(ScreenEvent::HideLoader, &GarageMediator::OnHideLoader);
    Listen(AdEvent::AdOpening, &GarageMediator::OnAdOpening);
    Listen(AdEvent::AdClosed, &GarageMediator::OnAdClosed);
    sceneModel->SetGarageLoaded(true);
}

void GarageMediator::OnRemove() {
    if (sceneModel) sceneModel->SetGarageLoaded(false);  // at shut-down the main context may be gone first
}

void GarageMediator::OnVehicleChanged() { Dispatch(GameEvent::LoadCar, view->CarHolder); }

void GarageMediator::OnCarLoaded() {
    const Ref<SceneObject> car = vehicleModel->Vehicle();
    if (!car) return;
    // A kinematic body ignores gravity and collisions, so the car stays on the turntable and moves
    // only with it.
    if (Ref<Rigidbody> body = car->Get<Rigidbody>()) body->SetKinematic(true);
}

void GarageMediator::OnChangeScreen(GameElement target) {
    // A way back is followed by the change to the screen that it leads to, which decides.
    if (target == GameElement::Back) return;
    view->Owner().SetActive(target == GameElement::GarageScreen || target == GameElement::PhotoScreen);
    // The photo screen stops only the turntable's own spin; a drag still turns the car, because
    // `AutoRotate` is not read there.
    if (view->CarController) view->CarController->AutoRotate = target != GameElement::PhotoScreen;
}

void GarageMediator::OnHideLoader() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    // Most set-ups need not carry this component, so its absence is simply passed over, as is a
    // missing main camera.
    if (Ref<GarageCameraControllerOld> old = camera->Owner().Get<GarageCameraControllerOld>()) old->Reset();
}

void GarageMediator::OnAdOpening() { view->Owner().SetActive(false); }

void GarageMediator::OnAdClosed() { view->Owner().SetActive(true); }

}  // namespace dustline
