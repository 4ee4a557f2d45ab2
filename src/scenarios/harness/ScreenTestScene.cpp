#include "scenarios/harness/ScreenTestScene.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/localisation/Localisation.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Preferences.h"
#include "frame/audio/AudioManagerMediator.h"
#include "frame/player/PlayerModel.h"
#include "frame/player/VehicleStateVo.h"
#include "frame/run/GameModel.h"
#include "frame/screen/ScreenModel.h"
#include "frame/vehicle/VehicleModel.h"
#include "frame/vehicle/VehicleVo.h"
#include "scenarios/harness/TestScreenManagerMediator.h"
#include "screens/car_shop/CarShopMediator.h"
#include "screens/garage_hub/GarageScreenMediator.h"
#include "screens/paint_shop/PaintShopMediator.h"
#include "screens/panels/PanelMediators.h"
#include "screens/upgrade_shop/UpgradeShopViews.h"
#include "services/ads/AdService.h"
#include "services/back_end/TestBackEndService.h"
#include "services/test_doubles/TestServices.h"

namespace dustline {

void ScreenTestContext::MapBindings() {
    BindShared<IPlayerModel, PlayerModel>();
    BindShared<IGameModel, GameModel>();
    BindShared<IVehicleModel, VehicleModel>();
    BindShared<IScreenModel, ScreenModel>();
    BindAdService();
    BindShared<IInHouseAdService, TestInHouseAdService>();
    BindShared<IBackEndService, TestBackEndService>();
    // The screens' mediators report what the player does; here nobody listens.
    BindShared<IApplicationLogger, QuietApplicationLogger>();
    Mediate<ScreenManager, TestScreenManagerMediator>();
    Mediate<AudioManager, AudioManagerMediator>();
    Mediate<KeyboardListenerView, KeyboardListenerMediator>();
    MapScene();
    // The fail and success screens ask the ad package for an interstitial.
    if (!ZembrelAds::Ads::Instance()) ZembrelAds::Ads::SetInstance(std::make_unique<ZembrelAds::AdService>());
    // What the screens keep in the preferences, a privacy answer or a colour bought, stays in this run.
    Preferences::StopWriting();
    // A fresh player speaks the device's language, so the scenes show a screen in any language the game offers.
    Localisation::SetLanguage(Localisation::DefaultLanguage());
    Application::SetTargetFrameRate(kFrameRate);
}

void ScreenTestContext::MediateGarageHub() {
    Mediate<GarageScreenView, GarageScreenMediator>();
    Mediate<CarShopView, CarShopMediator>();
    Mediate<PaintShopView, PaintShopMediator>();
    Mediate<RimShopView, RimShopMediator>();
    Mediate<UpgradeShopView, UpgradeShopMediator>();
    Mediate<UpgradeButtonView, UpgradeButtonMediator>();
    Mediate<VinylShopView, VinylShopMediator>();
    // The panels that the tabs open to buy a car, an upgrade or a colour, or to offer a video.
    Mediate<PurchasePanelView, ConfirmPanelMediator>();
    Mediate<ConfirmPanelView, ConfirmPanelMediator>();
    Mediate<WatchAdPanelView, ConfirmPanelMediator>();
}

void ScreenTestContext::BindAdService() { BindShared<IAdService, TestAdService>(); }

void ClearScreenContainer() {
    const Ref<SceneObject> container = Scenes::Find("ScreenContainer");
    if (!container) return;
    Transform& transform = container->GetTransform();
    for (int left = transform.ChildCount(); left > 0; --left) DestroyNow(transform.Child(0).Owner());
}

void ScreenScenario::Execute() {
    Dispatch(ScreenEvent::ChangeScreen, GameElement::LoadingScreen);
    Dispatch(ScreenEvent::ChangeScreen, Prepare());
}

void OwnCarOne(IPlayerModel& player, IVehicleModel& vehicles, int engine, int brakes, int tires, int fuelTank) {
    vehicles.LoadData("CarData");
    player.AddVehicle(std::make_shared<VehicleStateVo>(1));
    VehicleStateVo::Upgrades& upgrades = *player.GetVehicleById(1)->Updrages;
    upgrades.Set(UpgradeType::Engine, engine);
    upgrades.Set(UpgradeType::Brakes, brakes);
    upgrades.Set(UpgradeType::Tires, tires);
    upgrades.Set(UpgradeType::FuelTank, fuelTank);
    player.SetSelectedCarId(1);
}

std::string ScreenScenario::CurrentCarTitle() {
    vehicleModel->LoadData("CarData");
    std::string name = vehicleModel->CurrentVehicle() ? vehicleModel->CurrentVehicle()->Name : std::string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name;
}

PanelCallback ScreenScenario::LogLine(std::string line) {
    return [line = std::move(line)] { Log::Info("{}", line); };
}

}  // namespace dustline
