/*
 * Converts upgrade types to and from text and reads the upgrade tables, answering a missing entry
 * with 0 or null instead of an error.
 */
#include "frame/vehicle/VehicleVo.h"

#include "engine/core/Enums.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"

namespace dustline {

std::string UpgradeVo::TypeAsString() const { return std::string(EnumName(Type)); }

void UpgradeVo::SetTypeAsString(std::string_view text) {
    if (text.empty()) {
        Type = UpgradeType::Engine;
        return;
    }
    if (const std::optional<UpgradeType> named = ParseEnum<UpgradeType>(text)) {
        Type = *named;
        return;
    }
    // The cast alone would accept a number that belongs to no enumerator, so `IsNamed` has to
    // confirm it first.
    if (const std::optional<int> number = ParseInt(text); number && IsNamed(static_cast<UpgradeType>(*number))) {
        Type = static_cast<UpgradeType>(*number);
        return;
    }
    throw Error("\"{}\" is no upgrade type", text);
}

float UpgradeVo::Value(std::size_t property, int level) const {
    if (property >= PropertyValues.size() || level < 0) return 0;
    const std::vector<float>& values = PropertyValues[property].list;
    // With four values in the list, level 3 gives the last one and level 4 gives 0.
    return static_cast<std::size_t>(level) < values.size() ? values[static_cast<std::size_t>(level)] : 0;
}

const UpgradeVo* VehicleVo::Upgrade(UpgradeType type) const {
    const auto found = UpdrageMap.find(type);
    // The pointer is borrowed: the map's entry keeps the table alive.
    return found == UpdrageMap.end() ? nullptr : found->second.get();
}

}  // namespace dustline
