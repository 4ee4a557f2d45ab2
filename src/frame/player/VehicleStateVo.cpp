/*
 * Starts a car with four upgrades at level 0 and reports whether one is off level 3; absent or
 * empty upgrades count as not upgradable.
 */
#include "frame/player/VehicleStateVo.h"

namespace dustline {

VehicleStateVo::VehicleStateVo(int carId) : Id(carId), Updrages(Upgrades{}) {
    for (UpgradeType type : {UpgradeType::Brakes, UpgradeType::Engine, UpgradeType::Tires, UpgradeType::FuelTank}) {
        Updrages->Set(type, 0);
    }
}

bool VehicleStateVo::Upgradable() const {
    if (!Updrages) return false;
    for (const auto& [type, level] : *Updrages) {
        if (level != 3) return true;
    }
    return false;
}

}  // namespace dustline
