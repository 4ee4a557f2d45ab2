#pragma once

#include <string>

#include "frame/level/ILevelModel.h"
#include "frame/player/IPlayerModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "services/analytics/IApplicationLogger.h"

namespace dustline {

struct LevelResultVo;

/// What analytics hear of a run that the player leaves from its result: the level that the level model points at,
/// the car, the level's good time and coins, the coins collected and the control scheme.
struct RunReport {
    int levelId = 0;
    int carId = 0;
    float duration = 0;  // s: the level's good time
    int coinTarget = 0;
    int coinCollected = 0;
    std::string controls;

    static RunReport Of(const ILevelModel& levels, const IVehicleModel& vehicles, const IPlayerModel& player,
                        const LevelResultVo* result);
    void SendRestart(IApplicationLogger& logger) const;
    void SendQuitToMenu(IApplicationLogger& logger) const;
};

}  // namespace dustline
