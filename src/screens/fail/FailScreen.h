#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "frame/level/ILevelModel.h"
#include "frame/player/IPlayerModel.h"
#include "frame/run/IGameModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"
#include "screens/results/RunReport.h"
#include "services/analytics/IApplicationLogger.h"
#include "services/in_house_ad/IInHouseAdService.h"

namespace dustline {

enum class FailScreenEvent { Retry, MainMenu, Upgrade, Settings };

/// Why the run ended, with its icon, and the ways on: again, the garage, its upgrades, the settings.
class FailScreenView final : public View {
public:
    Ref<Image> Icon;
    Ref<Label> TitleLabel;
    Ref<SceneObject> Panel;
    Ref<SceneObject> buttons;

    void Describe(Members& members) override;

    void OnRetryClick() { dispatcher.Dispatch(FailScreenEvent::Retry); }
    void OnMenuMenuClick() { dispatcher.Dispatch(FailScreenEvent::MainMenu); }
    void OnUpgradeClick() { dispatcher.Dispatch(FailScreenEvent::Upgrade); }
    void OnSettingsClick() { dispatcher.Dispatch(FailScreenEvent::Settings); }
};

/// Plays the fail sound and shows an interstitial at most once a minute, or else gives the in-house advert its
/// chance. The buttons go quiet while an advert says it is up.
class FailScreenMediator : public Mediator<FailScreenView> {
    Inject<IInHouseAdService> inHouseAdService{this};
    Inject<IGameModel> gameModel{this};
    Inject<IPlayerModel> playerModel{this};
    Inject<IVehicleModel> vehicleModel{this};
    Inject<ILevelModel> levelModel{this};
    Inject<IApplicationLogger> appLogger{this};

    void OnRegister() override;
    void OnRemove() override;
    void Activate();
    void Deactivate();
    void AdviceAndAds();
    void OnRetry();
    void OnMainMenu();
    void OnUpgrade();
    void OnSettings();
    void Leave();
    RunReport Report() const;
};

}  // namespace dustline
