// The control selection screen alone, and the HUD with its on-screen controls without a level or a car.

#include "driving/controls/Controls.h"
#include "driving/hud/HudScreen.h"
#include "engine/core/Enums.h"
#include "frame/level/LevelModel.h"
#include "frame/player/LevelResultVo.h"
#include "frame/player/SettingsVo.h"
#include "frame/scenes/SceneModel.h"
#include "scenarios/harness/ScreenTestScene.h"
#include "screens/control_select/SelectControlScreen.h"

namespace dustline {

class InitControllersScreenTestCommand final : public ScreenScenario {
    GameElement Prepare() override {
        // The scheme is written to the settings before the element is returned, so the screen
        // opens with A already chosen.
        playerModel->Settings()->ControllerType = ControlType::A;
        return GameElement::SelectControlScreen;
    }
};

/// A run of level 5 with 5 coins picked up, 2563 in the purse and the wheel scheme, shown at once without a countdown.
class InitHudScreenTestCommand final : public Command {
    Inject<IPlayerModel> playerModel{this};
    Inject<IVehicleModel> vehicleModel{this};
    Inject<ILevelModel> levelModel{this};
    Inject<IGameModel> gameModel{this};
    Inject<IScreenModel> screenModel{this};

    void Execute() override {
        // CashIn adds to the balance rather than setting it, so the 2563 holds for a purse that
        // starts empty.
        playerModel->CashIn(2563);
        levelModel->LoadData("LevelData");
        OwnCarOne(*playerModel, *vehicleModel, 0, 1, 2, 3);
        gameModel->SetState(GameState::NotStarted);
        // The level list is loaded above before an index into it is chosen.
        levelModel->SetCurrentLevelIndex(5);
        auto result = std::make_shared<LevelResultVo>(1);
        result->CollectedCoin = 5;
        gameModel->SetLastResult(std::move(result));
        // Cleared before the change of screen below, so that the HUD it builds finds the flag
        // already set.
        screenModel->SetHUDCounter(false);
        playerModel->Settings()->ControllerType = ControlType::B;
        Dispatch(ScreenEvent::ChangeScreen, GameElement::HudScreen);
    }
};

/// Builds the HUD again, with or without its countdown.
class HudRebuild : public Command {
protected:
    Inject<IScreenModel> screenModel{this};

    void Rebuild(bool countDown) {
        // The test scenes' screen manager ignores a change to the screen that is already current,
        // so asking for the HUD from the HUD would do nothing. The detour through the loading
        // screen makes the second change a real one, and the flag is set between the two, before
        // the new HUD exists.
        Dispatch(ScreenEvent::ChangeScreen, GameElement::LoadingScreen);
        screenModel->SetHUDCounter(countDown);
        Dispatch(ScreenEvent::ChangeScreen, GameElement::HudScreen);
    }
};

class StartCounterCommand final : public HudRebuild {
    void Execute() override { Rebuild(true); }
};

/// One more coin picked up.
class ChangeCoinCommand final : public Command {
    Inject<IGameModel> gameModel{this};
    Inject<IScreenModel> screenModel{this};

    void Execute() override {
        // Without a last result no coin is counted, but the event below still goes out. The result
        // is shared with the model, so raising it here changes the model's own copy.
        if (const std::shared_ptr<LevelResultVo>& result = gameModel->LastResult()) ++result->CollectedCoin;
        screenModel->SetHUDCounter(false);
        Dispatch(GameEvent::CoinChanged);
    }
};

/// The next control scheme, after D the first again.
class ChangeControllerCommand final : public Command {
    Inject<IScreenModel> screenModel{this};
    Inject<IPlayerModel> playerModel{this};

    void Execute() override {
        Dispatch(ScreenEvent::ChangeScreen, GameElement::LoadingScreen);
        // A reference into the settings: assigning to it below changes the player's scheme in
        // place, before the HUD is built again.
        ControlType& scheme = playerModel->Settings()->ControllerType;
        const int next = static_cast<int>(scheme) + 1;
        // The count less one is the last scheme's value. With A to D as 0 to 3, C gives 3, which
        // is not above 3, and becomes D; D gives 4 and wraps to A.
        scheme = next > kEnumCount<ControlType> - 1 ? ControlType::A : static_cast<ControlType>(next);
        screenModel->SetHUDCounter(false);
        Dispatch(ScreenEvent::ChangeScreen, GameElement::HudScreen);
    }
};

// Works on the HUD already on screen: the countdown flag is turned off, then a vehicle change and
// a coin change are announced, with no rebuild.
class LowFuelCommand final : public Command {
    Inject<IScreenModel> screenModel{this};

    void Execute() override {
        screenModel->SetHUDCounter(false);
        Dispatch(GameEvent::VehicleStateChanged);
        Dispatch(GameEvent::CoinChanged);
    }
};

class ControllersScreenTestContext final : public ScreenTestContext {
public:
    using ScreenTestContext::ScreenTestContext;

protected:
    void MapScene() override {
        Mediate<SelectControlScreenView, SelectControlScreenMediator>();
        StartWith<InitControllersScreenTestCommand>();
    }
};

class HUDScreenTestContext final : public ScreenTestContext {
public:
    using ScreenTestContext::ScreenTestContext;

protected:
    void MapScene() override {
        // InitHudScreenTestCommand injects the level model, so this binding must be in place
        // before the start sequence runs.
        BindShared<ILevelModel, LevelModel>();
        BindShared<ISceneModel, SceneModel>();
        Mediate<HudScreenView, HudScreenMediator>();
        Mediate<BrakeView, BrakeMediator>();
        Mediate<ThrottleView, ThrottleMediator>();
        Mediate<ReverseView, ReverseMediator>();
        Mediate<SteerView, SteerMediator>();
        Mediate<AccSteerView, AccSteerMediator>();
        // The keyboard listener comes first in the sequence, then the run's data and the HUD. Once
        // matters because the init command adds coins each time it runs.
        On<AddKeyboardListener, InitHudScreenTestCommand>(ContextEvent::Start).InSequence().Once();
        // Only this key brings the countdown back; the other three turn its flag off.
        On<StartCounterCommand>("1");
        On<ChangeCoinCommand>("2");
        On<ChangeControllerCommand>("3");
        On<LowFuelCommand>("4");
    }
};

class ControllersScreenTestBootstrap final : public ScreenTestBootstrap<ControllersScreenTestContext> {};
class HUDScreenTestBootstrap final : public ScreenTestBootstrap<HUDScreenTestContext> {};
const Registered<ControllersScreenTestBootstrap> kControllersScreenTestBootstrap;
const Registered<HUDScreenTestBootstrap> kHUDScreenTestBootstrap;

}  // namespace dustline
