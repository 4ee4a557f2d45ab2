#pragma once

#include "frame/level/ILevelModel.h"
#include "frame/player/IPlayerModel.h"
#include "frame/run/IGameModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"
#include "services/analytics/IApplicationLogger.h"

namespace dustline {

enum class PauseScreenEvent { Retry, Resume, MainMenu, Settings, ExtraSettings };

/// The pause screen's buttons: resume, retry, main menu and settings.
class PauseScreenView final : public View {
public:
    void OnResumeClick() { dispatcher.Dispatch(PauseScreenEvent::Resume); }
    void OnRetryClick() { dispatcher.Dispatch(PauseScreenEvent::Retry); }
    void OnSettingsClick() { dispatcher.Dispatch(PauseScreenEvent::Settings); }
    void OnExtraSettingsClick() { dispatcher.Dispatch(PauseScreenEvent::ExtraSettings); }
    void OnMenuMenuClick() { dispatcher.Dispatch(PauseScreenEvent::MainMenu); }
    void Describe(Members& members) override;
};

/// Shows an interstitial at most once a minute as it opens, and carries out the player's choice. While an ad is up
/// the buttons do nothing.
class PauseScreenMediator final : public Mediator<PauseScreenView> {
protected:
    void OnRegister() override;
    void OnFocusChanged(bool focused) override;

private:
    void OnResume();
    void OnRetry();
    void OnMainMenu();
    void OnSettings();
    void OnAdOpening() { interactive_ = false; }
    void OnAdClosed() { interactive_ = true; }
    void Close();

    Inject<IApplicationLogger> logger{this};
    Inject<IGameModel> gameModel{this};
    Inject<IPlayerModel> playerModel{this};
    Inject<IVehicleModel> vehicleModel{this};
    Inject<ILevelModel> levelModel{this};
    bool interactive_ = true;
    bool showAd_ = false;
};

}  // namespace dustline
