#pragma once

#include <optional>
#include <string>

#include "frame/player/InsertionMap.h"
#include "frame/types/GameTypes.h"

namespace dustline {

/// One owned car and its upgrades.
struct VehicleStateVo {
    using Upgrades = InsertionMap<UpgradeType, int>;

    /// Owns nothing: no upgrades at all.
    VehicleStateVo() = default;
    /// Every upgrade at level 0, keyed in the order brakes, engine, tyres, fuel tank.
    explicit VehicleStateVo(int carId);

    int Id = 0;  // in the car catalogue
    int FuelPercent = 0;
    int FuelPrice = 0;
    std::optional<Upgrades> Updrages;  // levels 0 to 3
    std::optional<std::string> Color;  // the paint, absent until the car is painted

    /// Some upgrade is not at level 3.
    bool Upgradable() const;

    bool operator==(const VehicleStateVo&) const = default;
};

}  // namespace dustline
