/*
 * Runs the first loads of the start-up in one try block, so the first exception skips the
 * remaining loads, is reported and fails the command. ReportStartupFailure also serves the other
 * start-up commands.
 */
#include "engine/core/Log.h"
#include "frame/config/GameConfig.h"
#include "frame/events/GameEvent.h"
#include "frame/loading/LoadFailure.h"
#include "frame/startup/StartupCommands.h"
#include "frame/types/GameTypes.h"

namespace dustline {

void ReportStartupFailure(Dispatcher& dispatcher, const std::string& cause) {
    Log::Error("The start-up stopped: {}", cause);
    dispatcher.Dispatch(LoadFailureEvent::Failed, LoadFailure{"the game's data", cause, false});
}

void LoadDataCommand::Execute() {
    Dispatch(ScreenEvent::ChangeScreen, GameElement::LoadingScreen);
    try {
        vehicleModel->LoadData("CarData");
        // Nothing can be driven or shown in the garage without a car.
        if (vehicleModel->Count() == 0) throw Error("The car catalogue is empty");
        netConnectionService->Init(false);
        // Comes before the next line reads the configuration, so that an override of the address
        // would count.
        GameConfig::Get().ApplyStartOverrides();
        inHouseAdService->Init(GameConfig::Get().InHouseAdServerUrl);
        levelModel->LoadData("LevelData");
        rewardModel->LoadData();
    } catch (const std::exception& error) {
        ReportStartupFailure(*dispatcher, error.what());
        Fail();
    }
}

}  // namespace dustline
