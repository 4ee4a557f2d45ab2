/*
 * Wires the root context in a fixed layout: event relays, shared models and services, view and
 * mediator pairs, then the commands that answer events, and last the frame rate. At run time a
 * view gets the mediator paired with its type, mediators and commands reach the models through the
 * bound interfaces, and events tie the two sides together. The start event sets off the loading
 * and sign-in commands; from there the back end's own reports lead on to the next commands. Game,
 * screen and ad events are relayed, so the commands bound here also answer senders in other
 * contexts.
 */
#include "driving/controls/Controls.h"
#include "driving/effects/CarEffects.h"
#include "driving/effects/SceneEffects.h"
#include "driving/hud/HudScreen.h"
#include "driving/pause/PauseScreen.h"
#include "driving/run/RunCommands.h"
#include "engine/core/Application.h"
#include "frame/application/ApplicationCommands.h"
#include "frame/audio/AudioManagerMediator.h"
#include "frame/contexts/Contexts.h"
#include "frame/events/GameEvent.h"
#include "frame/level/LevelModel.h"
#include "frame/loading/LoadCommands.h"
#include "frame/loading/LoadFailureNotice.h"
#include "frame/messages/IMessageModel.h"
#include "frame/player/PlayerModel.h"
#include "frame/quality/AutoQualityIdentifier.h"
#include "frame/reward/RewardModel.h"
#include "frame/run/GameModel.h"
#include "frame/scenes/SceneModel.h"
#include "frame/screen/ScreenManagerMediator.h"
#include "frame/screen/ScreenModel.h"
#include "frame/startup/StartupCommands.h"
#include "frame/vehicle/VehicleModel.h"
#include "level/phone_test/MainRootLevelTester.h"
#include "screens/car_shop/CarShopMediator.h"
#include "screens/continue_panel/ContinuePanel.h"
#include "screens/control_select/SelectControlScreen.h"
#include "screens/daily_reward/DailyRewardScreen.h"
#include "screens/fail/FailScreen.h"
#include "screens/garage_hub/GarageScreenMediator.h"
#include "screens/loading/LoadingScreen.h"
#include "screens/map/LevelButton.h"
#include "screens/map/LevelScreen.h"
#include "screens/paint_shop/PaintShopMediator.h"
#include "screens/panels/PanelMediators.h"
#include "screens/panels/RateUsPanel.h"
#include "screens/photo/PhotoScreen.h"
#include "screens/settings/SettingsScreen.h"
#include "screens/success/SuccessScreen.h"
#include "services/analytics/ApplicationLogger.h"
#include "services/back_end/LocalSaveService.h"
#include "services/connectivity/NetConnectionService.h"
#include "services/in_house_ad/InHouseAdService.h"
#include "services/rewarded_ad/RewardedAdCommands.h"
#include "services/social/NativeShareService.h"
#include "services/test_doubles/TestServices.h"

namespace dustline {

void MainContext::MapBindings() {
    // These three relay a whole enumeration each, so a value added to one of them travels without
    // a change here. Of the load failure events only `Failed` is relayed. `BackEndEvent` has no
    // relay and stays on this context's dispatcher.
    RelayAll<GameEvent>();
    RelayAll<ScreenEvent>();
    RelayAll<AdEvent>();
    Relay(LoadFailureEvent::Failed);  // so that the scenes' own contexts can report too

    // Users ask for the interface, as `AudioManagerMediator` does with `IPlayerModel`, so an
    // implementation is exchanged on its line here alone. Shared means that they all work on the
    // same state.
    BindShared<ILevelModel, LevelModel>();
    BindShared<IPlayerModel, PlayerModel>();
    BindShared<IGameModel, GameModel>();
    BindShared<IVehicleModel, VehicleModel>();
    BindShared<IScreenModel, ScreenModel>();
    BindShared<ISceneModel, SceneModel>();
    BindShared<IMessageModel, MessageModel>();
    BindShared<IRewardModel, RewardModel>();
    BindShared<IApplicationLogger, ApplicationLogger>();
    BindShared<IInHouseAdService, InHouseAdService>();
    BindShared<IShareService, NativeShareService>();
    BindShared<IBackEndService, LocalSaveService>();
    BindShared<ISocialService, TestSocialService>();
    BindShared<INetConnectionService, NetConnectionService>();

    // The pairing goes by the view's type: a new kind of view needs a line of its own even when an
    // existing mediator can serve it.
    Mediate<ScreenManager, ScreenManagerMediator>();
    Mediate<AudioManager, AudioManagerMediator>();
    Mediate<AutoQualityIdentifierView, AutoQualityIdentifierMediator>();
    Mediate<CoinParticlesControllerView, CoinParticlesControllerMediator>();
    Mediate<VehiclePaintView, VehiclePaintMediator>();
    Mediate<PauseScreenView, PauseScreenMediator>();
    Mediate<HudScreenView, HudScreenMediator>();
    Mediate<ThrottleView, ThrottleMediator>();
    Mediate<BrakeView, BrakeMediator>();
    Mediate<ReverseView, ReverseMediator>();
    Mediate<SteerView, SteerMediator>();
    Mediate<AccSteerView, AccSteerMediator>();
    // The garage's screens. Its upgrade, rim and vinyl tabs, the messages and the profile have no mediator here.
    Mediate<GarageScreenView, GarageScreenMediator>();
    Mediate<CarShopView, CarShopMediator>();
    Mediate<PaintShopView, PaintShopMediator>();
    Mediate<MainRootLevelTesterView, MainRootLevelTesterMediator>();
    Mediate<DailyRewardScreenView, DailyRewardScreenMediator>();
    Mediate<DailyRewardButtonView, DailyRewardButtonMediator>();
    Mediate<LoadFailureNoticeView, LoadFailureNoticeMediator>();
    // A level marker outside the map scene's root has its mediator too.
    Mediate<LevelButtonView, LevelButtonMediator>();
    Mediate<LevelScreenView, LevelScreenMediator>();
    // One mediator serves both one-answer panels, so a change in `AlertPanelMediator` reaches the
    // reward panel too.
    Mediate<AlertPanelView, AlertPanelMediator>();
    Mediate<RewardPanelView, AlertPanelMediator>();
    // Four panels share `ConfirmPanelMediator`: the plain question, the purchase, the video offer
    // and the tank refill. Behaviour meant for one of them must be told apart by its view.
    Mediate<ConfirmPanelView, ConfirmPanelMediator>();
    Mediate<PurchasePanelView, ConfirmPanelMediator>();
    Mediate<WatchAdPanelView, ConfirmPanelMediator>();
    Mediate<FillTankPanelView, ConfirmPanelMediator>();
    Mediate<AdPanelView, AdPanelMediator>();
    Mediate<RateUsPanelView, RateUsPanelMediator>();
    Mediate<SelectControlScreenView, SelectControlScreenMediator>();
    Mediate<LoadingScreenView, LoadingScreenMediator>();
    Mediate<SettingsScreenView, SettingsScreenMediator>();
    Mediate<VolumeControlView, VolumeControlMediator>();
    Mediate<MusicControlView, MusicControlMediator>();
    Mediate<LanguageSelectorView, LanguageSelectorMediator>();
    Mediate<QualitySelectorView, QualitySelectorMediator>();
    Mediate<FailScreenView, FailScreenMediator>();
    Mediate<SuccessScreenView, SuccessScreenMediator>();
    Mediate<ContinuePanelView, ContinuePanelMediator>();
    Mediate<PhotoScreenView, PhotoScreenMediator>();

    // The order of the template arguments is the order of the start-up steps, with sign-in last,
    // after data, shaders and items. `Once` keeps a second start event from loading everything
    // again.
    On<LoadDataCommand, LoadShadersCommand, LoadItemsCommand, AuthCommand>(ContextEvent::Start).InSequence().Once();
    // The back-end service is bound in this context, so its reports arrive here without a relay.
    On<LoggedInCommand>(BackEndEvent::LoggedIn);
    On<InitMainCommand>(BackEndEvent::DataReady);
    // The commands from here on are bound without `Once` and answer every such event. Loading,
    // saving and quitting belong here because they must work from the garage and the map as well;
    // pause, retry and the other run commands are bound in `LevelContext`.
    On<LoadCarCommand>(GameEvent::LoadCar);
    On<LoadLevelCommand>(GameEvent::LoadLevel);
    On<LoadGarageCommand>(GameEvent::LoadGarage);
    On<SaveCommand>(GameEvent::SaveGame);
    On<StartLevelCommand>(GameEvent::StartLevel);
    On<ShowRewardedAdCommand>(AdEvent::ShowRewardedAd);
    On<AdClosedCommand>(AdEvent::AdClosed);
    On<QuitCommand>(GameEvent::Quit);
    On<RestartCommand>(GameEvent::Restart);
    // Answers failures from the scenes' contexts as well, which depends on the relay at the top.
    On<ShowLoadFailureCommand>(LoadFailureEvent::Failed);

    // Values that `GameConfig` gives per frame depend on this rate. A pedal that moves 0.4 of the
    // remaining way each frame has covered 1 - 0.6^3, about 78 %, after three frames, a tenth of a
    // second at 30.
    Application::SetTargetFrameRate(kFrameRate);
}

}  // namespace dustline
