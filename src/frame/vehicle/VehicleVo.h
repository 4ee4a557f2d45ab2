#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/types/GameTypes.h"

namespace dustline {

/// One value per upgrade level, levels 0 to 3.
struct PropertyListVo {
    std::vector<float> list;
};

/// One upgrade type of a catalogue car. Engine: list 0 is the drive force, list 1 the force curve's shape. Brakes:
/// list 0 is the brake force. Tires: list 0 is the tyre friction.
struct UpgradeVo {
    UpgradeType Type = UpgradeType::Engine;
    std::vector<PropertyListVo> PropertyValues;
    std::vector<int> PriceList;  // coins, per level

    /// The type's name, "Engine" to "FuelTank".
    std::string TypeAsString() const;
    /// Empty gives `Engine`; otherwise a type's name or number, in that letter case. Raises an error for any other.
    void SetTypeAsString(std::string_view text);
    /// That property's value at that level; 0 when the table has none.
    float Value(std::size_t property, int level) const;
};

/// A car of the catalogue.
struct VehicleVo {
    int Id = 0;
    std::string Name;  // also its bundle's and its template's name, and its paint keys' prefix
    int Price = 0;     // coins
    int Mass = 0;      // kg
    std::vector<std::shared_ptr<UpgradeVo>> UpdrageList;  // as the catalogue lists them
    std::map<UpgradeType, std::shared_ptr<UpgradeVo>> UpdrageMap;

    /// Null when the car has no table of that type.
    const UpgradeVo* Upgrade(UpgradeType type) const;
};

}  // namespace dustline
