#include "frame/player/VehicleStateVo.h"

namespace dustline {

VehicleStateVo::VehicleStateVo(int carId) : id(carId), upgrades(Upgrades{}) {
    for (UpgradeType type : {UpgradeType::Brakes, UpgradeType::Engine, UpgradeType::Tires, UpgradeType::FuelTank}) {
        upgrades->Set(type, 0);
    }
}

bool VehicleStateVo::Upgradable() const {
    if (!upgrades) return false;
    for (const auto& [type, level] : *upgrades) {
        if (level != 3) return true;
    }
    return false;
}

}  // namespace dustline
