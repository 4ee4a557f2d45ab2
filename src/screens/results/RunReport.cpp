/*
 * Gathers the facts about a run into one value and sends them to the logger as either a restart or
 * a quit to the menu. Of copies what it needs out of the models, so sending does not go back to
 * them.
 */
#include "screens/results/RunReport.h"

#include "engine/core/Enums.h"
#include "frame/level/LevelVo.h"
#include "frame/player/LevelResultVo.h"
#include "frame/player/SettingsVo.h"
#include "frame/vehicle/VehicleVo.h"

namespace dustline {

// A null level, vehicle or result is skipped and leaves its fields as a new report has them. The
// player's settings are read unchecked and must exist.
RunReport RunReport::Of(const ILevelModel& levels, const IVehicleModel& vehicles, const IPlayerModel& player,
                        const LevelResultVo* result) {
    RunReport report;
    if (const std::shared_ptr<LevelVo>& level = levels.CurrentLevel()) {
        report.levelId = level->Id;
        report.duration = level->GoodTime;
        report.coinTarget = level->CollectableCoinCount;
    }
    if (const std::shared_ptr<VehicleVo>& car = vehicles.CurrentVehicle()) report.carId = car->Id;
    if (result) report.coinCollected = result->CollectedCoin;
    // Kept as the enumerator's name, so the log gets text, not a number.
    report.controls = std::string(EnumName(player.Settings()->ControllerType));
    return report;
}

void RunReport::SendRestart(IApplicationLogger& logger) const {
    logger.LevelRestart(levelId, carId, duration, coinTarget, coinCollected, controls);
}

void RunReport::SendQuitToMenu(IApplicationLogger& logger) const {
    logger.LevelQuitMainMenu(levelId, carId, duration, coinTarget, coinCollected, controls);
}

}  // namespace dustline
