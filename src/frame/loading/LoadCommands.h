#pragma once

#include <memory>
#include <string>

#include "engine/scene/Transform.h"
#include "frame/level/ILevelModel.h"
#include "frame/run/IGameModel.h"
#include "frame/scenes/ISceneModel.h"
#include "frame/screen/IScreenModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Command.h"

// Moving between the garage, the level map and a level, and putting the current car into the scene that needs it.
namespace dustline {

class Bundle;

/// Opens the loading screen and brings the garage into the middle layer (payload: the `ShopType` tab to open),
/// clearing the run and the environment. With the garage already up it only shows the garage screen.
class LoadGarageCommand : public Command {
public:
    void Execute() override;

private:
    Inject<ISceneModel> sceneModel{this};
    Inject<IGameModel> gameModel{this};
};

/// Opens the loading screen and loads the level scene afresh, and the level's environment when it differs from the
/// last one. A second request while one is under way only shows the loading screen.
class LoadLevelCommand : public Command {
public:
    void Execute() override;

private:
    Inject<ISceneModel> sceneModel{this};
    Inject<IGameModel> gameModel{this};
    Inject<ILevelModel> levelModel{this};
    Inject<IScreenModel> screenModel{this};
};

/// Puts the current car under the payload's transform (the scene's top without one), from its bundle, fetched once
/// a run of the game and kept. A later request stops a fetch in progress. A car that cannot be had is logged and
/// shown with the way back to the garage.
class LoadCarCommand : public Command {
public:
    void Execute() override;

    /// A car bundle is being fetched.
    static bool Loading();

private:
    Inject<IVehicleModel> vehicleModel{this};
    Inject<ISceneModel> sceneModel{this};

    Routine Fetch(std::string path);
    void CreateCar();
    void MakeCar();
    void Failed(const std::string& cause);

    Ref<Transform> view_;
    std::string bundleName_;
    std::shared_ptr<Bundle> bundle_;
};

/// The garage scene's start: the garage screen with its loader, and the car.
class InitGarageCommand : public Command {
public:
    void Execute() override;
};

/// The level map's start: the level screen.
class InitRouteCommand : public Command {
public:
    void Execute() override;
};

/// The level scene's start: the car, under the object tagged "LevelRoot".
class InitLevelCommand : public Command {
public:
    void Execute() override;
};

/// The environment scene's start: a run may begin once the car is in too.
class InitEnvironmentCommand : public Command {
public:
    void Execute() override;

private:
    Inject<ISceneModel> sceneModel{this};
};

}  // namespace dustline
