#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "frame/types/GameTypes.h"

namespace dustline {

/// The player's settings, saved with the record. A new one is all zero; the player model's reset gives the defaults.
struct SettingsVo {
    float Volume = 0;          // 0 to 1, the listener's volume
    float Music = 0;           // 0 to 1
    std::int16_t Quality = 0;  // graphics quality, 0 to 2
    bool ShowRateUs = false;   // the success screen may still offer the rating panel
    bool ControlTypeSelected = false;
    ControlType ControllerType = ControlType::A;
    Enum::CameraMode CameraMode = Enum::CameraMode::Follow;
    std::optional<std::string> Language;  // a two-letter code

    bool operator==(const SettingsVo&) const = default;
};

}  // namespace dustline
