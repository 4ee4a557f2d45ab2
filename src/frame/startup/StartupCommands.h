#pragma once

#include <memory>
#include <string>

#include "engine/scene/Routine.h"
#include "frame/level/ILevelModel.h"
#include "frame/player/IPlayerModel.h"
#include "frame/reward/IRewardModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Command.h"
#include "services/back_end/IBackEndService.h"
#include "services/connectivity/INetConnectionService.h"
#include "services/in_house_ad/IInHouseAdService.h"

// The chain from the main scene's start to the request for the garage: the data load, the shader and item bundles,
// the login, the move of a save kept under the old key, and the restore of the player's progress.
namespace dustline {

class Bundle;
class PlayerModel;

/// Opens the loading screen and reads the car catalogue, the level list and the start-up tuning.
class LoadDataCommand : public Command {
public:
    void Execute() override;

private:
    Inject<IVehicleModel> vehicleModel{this};
    Inject<ILevelModel> levelModel{this};
    Inject<IRewardModel> rewardModel{this};
    Inject<INetConnectionService> netConnectionService{this};
    Inject<IInHouseAdService> inHouseAdService{this};
};

/// Holds its sequence open until its bundle has arrived; a bundle that cannot be had ends the start-up, shown.
class StartBundleCommand : public Command {
public:
    void Execute() override;

protected:
    virtual std::string BundleName() const = 0;
    virtual void Arrived(const std::shared_ptr<Bundle>& bundle) = 0;

private:
    Routine Load(std::string path);
};

/// The bundle "shader", which stays loaded for the process.
class LoadShadersCommand final : public StartBundleCommand {
    std::string BundleName() const override { return "shader"; }
    void Arrived(const std::shared_ptr<Bundle>&) override {}
};

/// The shared item bundle "items", whose materials are bound to the engine's shaders of their shaders' names.
class LoadItemsCommand final : public StartBundleCommand {
public:
    /// Kept for the process once it has arrived.
    static std::shared_ptr<Bundle>& ItemBundle();

private:
    std::string BundleName() const override { return "items"; }
    void Arrived(const std::shared_ptr<Bundle>& bundle) override;
};

/// Makes the new player's record the back end's template, and logs in.
class AuthCommand : public Command {
public:
    void Execute() override;

private:
    Inject<IPlayerModel> playerModel{this};
    Inject<IBackEndService> backEndService{this};
};

/// Moves a save kept under the old key to the save key, then asks the back end for the save.
class LoggedInCommand : public Command {
public:
    static constexpr const char* kLegacyKey = "vorthanRunSave";

    void Execute() override;

private:
    Inject<IBackEndService> backEndService{this};
};

/// Restores the player's progress from the save, applies language and quality, picks the level and the car, and asks
/// for the garage.
class InitMainCommand : public Command {
public:
    void Execute() override;

private:
    Inject<IPlayerModel> playerModel{this};
    Inject<ILevelModel> levelModel{this};
    Inject<IVehicleModel> vehicleModel{this};
    Inject<IBackEndService> backEndService{this};
    Inject<IRewardModel> rewardModel{this};

    /// Everything before the garage is asked for.
    void Initialise();
    void Restore(const PlayerModel& saved);
};

/// Logs the cause as an error and shows it with the way out that quits: the start-up cannot go on.
void ReportStartupFailure(Dispatcher& dispatcher, const std::string& cause);

}  // namespace dustline
