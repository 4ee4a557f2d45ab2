#pragma once

#include "frame/events/GameEvent.h"
#include "frame/level/ILevelModel.h"
#include "frame/messages/IMessageModel.h"
#include "frame/player/IPlayerModel.h"
#include "frame/scenes/ISceneModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Mediator.h"
#include "screens/garage_hub/GarageScreenView.h"
#include "services/back_end/IBackEndService.h"

namespace dustline {

/// Fills the hub from the player's record, lets the player on only with an owned car, and leads to the level map
/// and the other screens.
class GarageScreenMediator : public Mediator<GarageScreenView> {
public:
    /// The deployment key of the maker's page of games.
    static constexpr const char* kDeveloperPageKey = "developerPageUrl";

private:
    Inject<IPlayerModel> playerModel{this};
    Inject<ILevelModel> levelModel{this};
    Inject<IMessageModel> messageModel{this};
    Inject<IVehicleModel> vehicleModel{this};
    Inject<ISceneModel> sceneModel{this};
    Inject<IBackEndService> backEndService{this};

    void OnRegister() override;

    void OnNext();
    void OnSettings() { Leave(GameElement::SettingsScreen); }
    void OnQuit() { Dispatch(GameEvent::Quit); }
    void OnMessages() { Leave(GameElement::MessagesScreen); }
    void OnProfile() { Leave(GameElement::ProfileScreen); }
    void OnAddHardCurrency() { Leave(GameElement::IapScreen); }
    void OnAddSoftCurrency() { Leave(GameElement::IapScreen); }
    void OnInvalid() { Dispatch(GameEvent::PlayAudio, AudioClipType::InvalidClick); }
    void OnResetColor();
    void OnOtherGames();
    void OnCoinChanged() { view->SetSoftCurrency(playerModel->Coin()); }
    void OnAdOpening() { view->Owner().SetActive(false); }
    void OnAdClosed() { view->Owner().SetActive(true); }
    void OnVehicleChanged();

    /// Clicks, changes to `screen` and removes the hub.
    void Leave(GameElement screen);
    bool OwnsCurrentCar() const;
};

}  // namespace dustline
