// A level to play without the garage or the level map: a player with the fourth car of the catalogue and the first
// level, whose scene is loaded as the game loads it and asks for its car; the run, pause, failure, success and retry
// go through the game's own commands and screens.

#include "scenarios/level/LevelTest.h"

#include "driving/controls/Controls.h"
#include "driving/hud/HudScreen.h"
#include "driving/pause/PauseScreen.h"
#include "driving/run/RunCommands.h"
#include "engine/core/Application.h"
#include "engine/localisation/Localisation.h"
#include "engine/storage/Preferences.h"
#include "frame/audio/AudioManagerMediator.h"
#include "frame/events/GameEvent.h"
#include "frame/level/LevelModel.h"
#include "frame/loading/LoadCommands.h"
#include "frame/player/PlayerModel.h"
#include "frame/player/SettingsVo.h"
#include "frame/player/VehicleStateVo.h"
#include "frame/run/GameModel.h"
#include "frame/scenes/SceneModel.h"
#include "frame/screen/ScreenManagerMediator.h"
#include "frame/screen/ScreenModel.h"
#include "frame/startup/StartupCommands.h"
#include "frame/vehicle/VehicleModel.h"
#include "mvc/Context.h"
#include "scenarios/harness/ScreenTestScene.h"
#include "screens/fail/FailScreen.h"
#include "screens/loading/LoadingScreen.h"
#include "screens/settings/SettingsScreen.h"
#include "screens/success/SuccessScreen.h"
#include "services/ads/AdService.h"
#include "services/connectivity/NetConnectionService.h"
#include "services/social/NativeShareService.h"
#include "services/test_doubles/TestServices.h"

namespace dustline {

/// 2000 coins, the fourth catalogue car owned and current, the controls chosen, level 1 next.
class InitTestLevelCommand final : public Command {
    Inject<IGameModel> gameModel{this};
    Inject<IVehicleModel> vehicleModel{this};
    Inject<IPlayerModel> playerModel{this};
    Inject<ILevelModel> levelModel{this};

    void Execute() override {
        Dispatch(ScreenEvent::ChangeScreen, GameElement::LoadingScreen);
        playerModel->SetLastLevelIndex(1);
        vehicleModel->LoadData("CarData");
        playerModel->AddVehicle(std::make_shared<VehicleStateVo>(4));
        for (int step = 0; step < 3; ++step) vehicleModel->NextVehicle();
        playerModel->SetSelectedCarId(4);
        playerModel->Settings()->ControlTypeSelected = true;
        levelModel->LoadData("LevelData");
        levelModel->SetCurrentLevelIndex(1);
        playerModel->CashIn(2000);
    }
};

/// Loads the level's scene and its environment; the level scene asks for the car, whose arrival starts the run.
class StartTestLevelCommand final : public Command {
    void Execute() override { Dispatch(GameEvent::LoadLevel); }
};

void PrepareRouteForTestCommand::Execute() {
    if (levelModel->GetLevelList().empty()) levelModel->LoadData("LevelData");
    levelModel->SetCurrentLevelIndex(playerModel->LastLevelIndex());
    Dispatch(ScreenEvent::ChangeScreen, GameElement::LoadingScreen);
    sceneModel->LoadScene(kRouteScene, SceneLayer::Middle);
}

class LevelTestContext final : public Context {
public:
    using Context::Context;

protected:
    void MapBindings() override {
        RelayAll<GameEvent>();
        RelayAll<ScreenEvent>();  // the level scene opens the HUD and the end screens
        BindShared<ILevelModel, LevelModel>();
        BindShared<IPlayerModel, PlayerModel>();
        BindShared<IGameModel, GameModel>();
        BindShared<IVehicleModel, VehicleModel>();
        BindShared<IScreenModel, ScreenModel>();
        BindShared<ISceneModel, SceneModel>();
        BindShared<IShareService, NativeShareService>();
        BindShared<IAdService, TestAdService>();
        BindShared<INetConnectionService, NetConnectionService>();
        BindShared<IInHouseAdService, TestInHouseAdService>();
        BindShared<IApplicationLogger, QuietApplicationLogger>();
        Mediate<AudioManager, AudioManagerMediator>();
        Mediate<ScreenManager, ScreenManagerMediator>();
        Mediate<LoadingScreenView, LoadingScreenMediator>();
        Mediate<SuccessScreenView, SuccessScreenMediator>();
        Mediate<FailScreenView, FailScreenMediator>();
        Mediate<SettingsScreenView, SettingsScreenMediator>();
        Mediate<PauseScreenView, PauseScreenMediator>();
        Mediate<HudScreenView, HudScreenMediator>();
        Mediate<BrakeView, BrakeMediator>();
        Mediate<ThrottleView, ThrottleMediator>();
        Mediate<ReverseView, ReverseMediator>();
        Mediate<SteerView, SteerMediator>();
        Mediate<AccSteerView, AccSteerMediator>();
        On<InitTestLevelCommand, LoadShadersCommand, LoadItemsCommand, StartTestLevelCommand>(ContextEvent::Start)
            .InSequence()
            .Once();
        // The level scene's own context answers the run's events; these are the ones the game's main context has.
        On<LoadGarageCommand>(GameEvent::LoadGarage);
        On<LoadCarCommand>(GameEvent::LoadCar);
        On<StartLevelCommand>(GameEvent::StartLevel);
        On<LoadLevelCommand>(GameEvent::LoadLevel);
        if (!ZembrelAds::Ads::Instance()) ZembrelAds::Ads::SetInstance(std::make_unique<ZembrelAds::AdService>());
        Preferences::StopWriting();  // the player's own preferences stay as they were
        Localisation::SetLanguage(Localisation::DefaultLanguage());
        Application::SetTargetFrameRate(ScreenTestContext::kFrameRate);
    }
};

class LevelTestBootstrap final : public Bootstrap<LevelTestContext> {};
const Registered<LevelTestBootstrap> kLevelTestBootstrap;

}  // namespace dustline
