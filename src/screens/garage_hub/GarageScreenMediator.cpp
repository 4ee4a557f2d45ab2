/*
 * Joins the hub's view to the game's models. Registration subscribes to the view's and the game's
 * events first, then copies the models' present values into the view. Whether the current car is
 * owned is worked out here and handed to the view, which dims its buttons and holds back its tabs
 * by it. The ways out to another screen send their events first and destroy the view's scene
 * object as the last step.
 */
#include "screens/garage_hub/GarageScreenMediator.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "frame/events/GameEvent.h"
#include "screens/garage/CarPaint.h"

namespace dustline {

void GarageScreenMediator::OnRegister() {
    Listen(view->dispatcher, GarageScreenEvent::Next, &GarageScreenMediator::OnNext);
    Listen(view->dispatcher, GarageScreenEvent::Settings, &GarageScreenMediator::OnSettings);
    Listen(view->dispatcher, GarageScreenEvent::Quit, &GarageScreenMediator::OnQuit);
    Listen(view->dispatcher, GarageScreenEvent::Messages, &GarageScreenMediator::OnMessages);
    Listen(view->dispatcher, GarageScreenEvent::Profile, &GarageScreenMediator::OnProfile);
    Listen(view->dispatcher, GarageScreenEvent::AddHardCurrency, &GarageScreenMediator::OnAddHardCurrency);
    Listen(view->dispatcher, GarageScreenEvent::AddSoftCurrency, &GarageScreenMediator::OnAddSoftCurrency);
    Listen(view->dispatcher, GarageScreenEvent::Invalid, &GarageScreenMediator::OnInvalid);
    Listen(view->dispatcher, GarageScreenEvent::ResetColor, &GarageScreenMediator::OnResetColor);
    Listen(view->dispatcher, GarageScreenEvent::OtherGames, &GarageScreenMediator::OnOtherGames);
    Listen(GameEvent::CoinChanged, &GarageScreenMediator::OnCoinChanged);
    Listen(AdEvent::AdClosed, &GarageScreenMediator::OnAdClosed);
    Listen(AdEvent::AdOpening, &GarageScreenMediator::OnAdOpening);
    Listen(GameEvent::VehicleChanged, &GarageScreenMediator::OnVehicleChanged);

    // Sets the field without switching tabs: the view's OnFirstFrame opens whichever tab it finds
    // here, so this has to run before that frame.
    view->selectedShop = sceneModel->GarageShopType();
    view->SetSoftCurrency(playerModel->Coin());
    view->SetHardCurrency(playerModel->HardCurrency());
    view->SetMessageCount(messageModel->UnreadMessageCount());
    view->SetUsername(backEndService->Username());
    view->SetLevel(playerModel->Level());
    // Called by hand so that the ownership flag and the tint are right before the first
    // VehicleChanged arrives.
    OnVehicleChanged();
}

// False without a current car as well as for one whose Id the player's record does not hold. After
// true, CurrentVehicle() is not null, which OnNext relies on.
bool GarageScreenMediator::OwnsCurrentCar() const {
    const std::shared_ptr<VehicleVo>& car = vehicleModel->CurrentVehicle();
    return car && playerModel->GetVehicleById(car->Id) != nullptr;
}

void GarageScreenMediator::OnVehicleChanged() { view->SetHasSelectedCar(OwnsCurrentCar()); }

void GarageScreenMediator::Leave(GameElement screen) {
    Dispatch(GameEvent::PlayAudio, AudioClipType::Click);
    Dispatch(ScreenEvent::ChangeScreen, screen);
    Destroy(Ref<SceneObject>(&view->Owner()));
}

void GarageScreenMediator::OnNext() {
    // The view raises Next without looking at its own flag, so ownership is checked here.
    if (!OwnsCurrentCar()) {
        OnInvalid();
        return;
    }
    // The choice goes into the player's record before SaveGame is sent, so that the save can carry
    // it.
    playerModel->SetSelectedCarId(vehicleModel->CurrentVehicle()->Id);
    Dispatch(GameEvent::SaveGame);
    Dispatch(GameEvent::PlayAudio, AudioClipType::Click);
    // The map's markers and level screen read this index when they register, so it is set before
    // the route scene is loaded.
    levelModel->SetCurrentLevelIndex(playerModel->LastLevelIndex());
    Dispatch(ScreenEvent::ChangeScreen, GameElement::LoadingScreen);
    sceneModel->LoadScene("route", SceneLayer::Middle);
    Destroy(Ref<SceneObject>(&view->Owner()));
}

void GarageScreenMediator::OnResetColor() {
    const Ref<SceneObject> car = vehicleModel->Vehicle();
    const std::shared_ptr<VehicleVo>& info = vehicleModel->CurrentVehicle();
    if (!car || !info) return;
    CarPaint::Restore(*car, info->Name, view->vehiclePaint.Get());
}

void GarageScreenMediator::OnOtherGames() {
    const std::string page = Application::Deployment(kDeveloperPageKey);
    // An empty address is not tried; it ends in the same warning as one that could not be opened,
    // with nothing between the quotes.
    if (page.empty() || !Application::OpenUrl(page)) Log::Warning("The maker's page cannot be opened: '{}'", page);
}

}  // namespace dustline
