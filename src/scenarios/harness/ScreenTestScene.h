#pragma once

#include <memory>
#include <string>

#include "frame/player/IPlayerModel.h"
#include "frame/run/IGameModel.h"
#include "frame/screen/IScreenModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Context.h"
#include "mvc/ContextRoot.h"
#include "scenarios/harness/KeyboardListener.h"
#include "services/analytics/IApplicationLogger.h"

// What every screen test scene shares: it shows one screen or panel alone on scripted model data, and a digit typed
// alone picks a scenario. Its scene holds the bootstrap with the screen manager's canvas and the audio manager; its
// context adds the screen's mediators and the scenario commands to the common bindings.
namespace dustline {

class ScreenTestContext : public Context {
public:
    static constexpr int kFrameRate = 30;
    using Context::Context;

protected:
    /// The common bindings, then the scene's own, then the frame rate.
    void MapBindings() final;
    virtual void MapScene() = 0;
    /// The adverts' stand-in; a scene that tries the real service binds that instead.
    virtual void BindAdService();
    /// The garage hub and each of its tabs.
    void MediateGarageHub();

    /// The start event adds the keyboard listener and then runs the first scenario, which "1" runs again.
    template <class First>
    void StartWith() {
        On<AddKeyboardListener, First>(ContextEvent::Start).InSequence();
        On<First>("1");
    }
};

/// Loads the car catalogue, and gives the player car 1 with these upgrade levels, selected.
void OwnCarOne(IPlayerModel& player, IVehicleModel& vehicles, int engine, int brakes, int tires, int fuelTank);

/// Destroys at once whatever the active "ScreenContainer" holds, if there is one.
void ClearScreenContainer();

/// Empties "ScreenContainer" of what was left in it, then builds the context.
template <class ContextType>
class ScreenTestBootstrap : public ContextRoot {
protected:
    std::unique_ptr<Context> CreateContext() override {
        ClearScreenContainer();
        return std::make_unique<ContextType>(*this);
    }
};

/// A scenario: the loading screen first, so that the screen under test is built anew from the values written next.
class ScreenScenario : public Command {
public:
    Inject<IPlayerModel> playerModel{this};
    Inject<IGameModel> gameModel{this};
    Inject<IVehicleModel> vehicleModel{this};
    Inject<IScreenModel> screenModel{this};

    void Execute() final;

protected:
    /// Writes the scenario's values; the element to show.
    virtual GameElement Prepare() = 0;

    void OwnCarOne(int engine, int brakes, int tires, int fuelTank) {
        dustline::OwnCarOne(*playerModel, *vehicleModel, engine, brakes, tires, fuelTank);
    }
    /// The car catalogue loaded; its current car's name in capitals, empty without one.
    std::string CurrentCarTitle();
    /// Panel callbacks that only write their line to the log.
    static PanelCallback LogLine(std::string line);
};

/// Analytics that go nowhere, for the screens whose mediators report.
class QuietApplicationLogger final : public IApplicationLogger {
public:
    void LevelStart(int, const std::string&, int, const std::string&) override {}
    void LevelSuccess(int, int, float, int, int, const std::string&) override {}
    void LevelFail(int, const std::string&, int, float, int, int, const std::string&) override {}
    void LevelRestart(int, int, float, int, int, const std::string&) override {}
    void LevelQuitMainMenu(int, int, float, int, int, const std::string&) override {}
    void CarPurchased(int, int, int) override {}
    void ColorPurchased(const std::string&, int, int) override {}
    void MainMenuRewardedVideoClicked(int, int) override {}
    void GiftClaimed(int, int, int) override {}
    void TakePhoto(int, int, int) override {}
    void FailGameInterstitialSeen(int) override {}
    void EndGameInterstitialSeen(int) override {}
    void PauseGameInterstitialSeen(int) override {}
    void HeatmapEvent(int, int, const std::string&, float) override {}
    void LikedOurGameClicked(bool) override {}
    void ControllerSettingsChangedMainMenu(const std::string&) override {}
    void ControllerSettingsChangedInGame(const std::string&) override {}
};

}  // namespace dustline
