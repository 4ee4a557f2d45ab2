#pragma once

#include "frame/level/ILevelModel.h"
#include "frame/player/IPlayerModel.h"
#include "frame/run/IGameModel.h"
#include "frame/scenes/ISceneModel.h"
#include "frame/screen/IScreenModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Command.h"
#include "services/analytics/IApplicationLogger.h"

// The commands of a level run: its start, the car's placing, pause and resume, failure and continue, the camera
// setting and the result of a finished run. They work on the models and the screen events; the screens are elsewhere.
namespace dustline {

/// Once both the environment and the car are in: the car's physics on, then a retry starts the run. Without a car
/// the level map opens instead.
class StartLevelCommand : public Command {
public:
    void Execute() override;

private:
    Inject<ISceneModel> sceneModel{this};
    Inject<IVehicleModel> vehicleModel{this};
};

/// Puts the car at the checkpoint marker (which it uses up) or else at the start point, starts a new run with the
/// clock stopped until the start line, and shows the HUD.
class RetryCommand : public Command {
public:
    void Execute() override;

private:
    Inject<IGameModel> gameModel{this};
    Inject<IVehicleModel> vehicleModel{this};
    Inject<IPlayerModel> playerModel{this};
    Inject<ILevelModel> levelModel{this};
    Inject<IScreenModel> screenModel{this};
    Inject<IApplicationLogger> logger{this};
};

/// Holds the game still behind the pause screen and saves.
class PauseCommand : public Command {
public:
    void Execute() override;

private:
    Inject<IGameModel> gameModel{this};
    Inject<IVehicleModel> vehicleModel{this};
};

/// Back to the HUD without a countdown; the HUD lets the car go.
class ResumeCommand : public Command {
public:
    void Execute() override;

private:
    Inject<IScreenModel> screenModel{this};
};

/// The first failure of a run (payload `FailData`): the car stops, and the fail screen opens, or the continue panel
/// when a checkpoint was passed and the device has a network.
class FailedCommand : public Command {
public:
    void Execute() override;

private:
    Inject<IVehicleModel> vehicleModel{this};
    Inject<IGameModel> gameModel{this};
    Inject<IPlayerModel> playerModel{this};
    Inject<ILevelModel> levelModel{this};
    Inject<IScreenModel> screenModel{this};
    Inject<IApplicationLogger> logger{this};
};

/// A paid continue: the car back on the checkpoint marker, mended, the clock back at the checkpoint's time, and the
/// HUD counting down before the car goes.
class CheckPointCommand : public Command {
public:
    void Execute() override;

private:
    Inject<IGameModel> gameModel{this};
    Inject<IVehicleModel> vehicleModel{this};
    Inject<IScreenModel> screenModel{this};
};

/// Follow and Top in turn; the setting is kept with the player's settings.
class ChangeCameraCommand : public Command {
public:
    void Execute() override;

private:
    Inject<IVehicleModel> vehicleModel{this};
    Inject<IPlayerModel> playerModel{this};
};

/// A finished run: stars by time, the reward, the perfect-run bonus once per level, the stored result, the coins
/// and the next level; then the success screen.
class SuccessCommand : public Command {
public:
    void Execute() override;

private:
    Inject<IVehicleModel> vehicleModel{this};
    Inject<IGameModel> gameModel{this};
    Inject<IPlayerModel> playerModel{this};
    Inject<ILevelModel> levelModel{this};
    Inject<IScreenModel> screenModel{this};
    Inject<IApplicationLogger> logger{this};
};

/// The letter of a control scheme, "A" to "D".
const char* ControlTypeName(ControlType type);
/// The checkpoint marker, if any, goes at once.
void DestroyCheckPointMarker(IGameModel& gameModel);

/// Would top up the car's tank; the game has no fuel to sell, so it does nothing, and no context binds it.
class BuyFuelCommand : public Command {
public:
    void Execute() override {}

private:
    Inject<IVehicleModel> vehicleModel{this};
    Inject<IGameModel> gameModel{this};
    Inject<IPlayerModel> playerModel{this};
    Inject<IScreenModel> screenModel{this};
};

/// Finds the car's first mesh renderer and its first material's picture, and says which is missing. The paint shop
/// recolours the car itself, so no context binds this.
class ChangeColorCommand : public Command {
public:
    void Execute() override;

private:
    Inject<IVehicleModel> vehicleModel{this};
    Inject<IPlayerModel> playerModel{this};
    Inject<IScreenModel> screenModel{this};
};

}  // namespace dustline
