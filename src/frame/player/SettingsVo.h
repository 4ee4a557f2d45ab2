#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "frame/types/GameTypes.h"

namespace dustline {

/// The player's settings, saved with the record. A new one is all zero; the player model's reset gives the defaults.
struct SettingsVo {
    float volume = 0;          // 0 to 1, the listener's volume
    float music = 0;           // 0 to 1
    std::int16_t quality = 0;  // graphics quality, 0 to 2
    bool showRateUs = false;   // the success screen may still offer the rating panel
    bool controlTypeSelected = false;
    ControlType controllerType = ControlType::A;
    Enum::CameraMode cameraMode = Enum::CameraMode::Follow;
    std::optional<std::string> language;  // a two-letter code

    bool operator==(const SettingsVo&) const = default;
};

}  // namespace dustline
