#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace dustline {

/// The game's tuning. Every engine run starts from the built-in values below; the start-up replaces a few from the
/// preferences and the app's version, and remote configuration replaces the values that `RemoteKeys` lists. Read and
/// written on the main thread only; a reader sees the value of the moment.
struct GameConfig {
    /// The tag by which the level's triggers know the car.
    static constexpr std::string_view PlayerTag = "Player";

    float AccelerometerSensitivity = 0.7f;   // device tilt that steers fully; the tilt is divided by it
    float SteerRestoreSpeed = 0.2f;          // how fast the steering wheel turns back, a hundredth of degrees a frame
    float SteerMaxAngle = 120;               // degrees the steering wheel turns each way
    int ShowRateUsPanelAfterEveryLevel = 5;  // the rating offer comes after every n-th level; 0 never
    double StuckTime = 10;                   // s with fewer than three wheels down before the run fails
    float TireMaxAngle = 38;                 // degrees the front wheels steer
    int InitCoinAmount = 0;                  // coins of a new player
    int RewardCoinAmount = 150;              // coins for watching a rewarded video
    float FuelPrice = 150;
    float CameraOrbitSpeed = 6;       // pixels of drag per degree of the garage turntable; the drag is divided by it
    int InterstitialAdDuration = 60;  // s
    int RewardedAdDuration = 120;     // s
    int UpgradeAdviceAfterFailCount = 4;
    float PedalAngle = 30;                               // degrees a pressed pedal tips
    float PedalRotateSpeed = 0.4f;                       // share of the way a pedal moves each frame
    std::string InHouseAdServerUrl = "local://ads/ad/";  // the ad list is this, the package id and ".xml"
    int CheckPointPrice = 100;                           // coins to continue from the checkpoint
    int CheckPointPriceMultiplier = 20;
    int BundleVersion = 3;            // the version under which bundles are cached
    float CountDownTickDuration = 1;  // s per step of the HUD's 3-2-1
    std::string InterstitialOrder = "Admob";
    std::string RewardedOrder = "Nimbi;Admob";
    int DayOneReward = 500;  // coins of the daily gifts
    int DayTwoReward = 750;
    int DayThreeReward = 1000;
    int DayFourReward = 1250;
    int DayFiveReward = 1500;
    int PaintPrice = 250;  // coins for one body colour

    /// The values of this engine run.
    static GameConfig& Get();

    /// Before anything reads the values at start: the steering values from the preference keys "SteerMaxAngle",
    /// "TireMaxAngle" and "Sensitivity" where they exist, then the bundle version from the second part of the app's
    /// version ("1.7.2" gives 7). A value that does not serve keeps the built-in one, with a warning.
    void ApplyStartOverrides();

    /// How remote configuration hands a value over and reads it back.
    enum class Kind { Integer, Single, Double, Text };
    struct RemoteKey {
        std::string_view name;  // also the member's name
        Kind kind;
    };
    using RemoteValue = std::variant<std::int64_t, double, std::string>;

    /// The remotely configurable values, in the order in which they are registered and written back.
    static const std::array<RemoteKey, 21>& RemoteKeys();
    /// The value held now, as the remote client's default: an integer, a double (single-precision values widened)
    /// or a text. Raises an error for a key that is not remotely configurable.
    RemoteValue Remote(std::string_view key) const;
    /// Writes one value as remote configuration delivers it: integers keep their low 32 bits, single-precision values
    /// and the stuck time pass through single precision, texts are kept as they come; a number may also come as text.
    /// A number that is not finite in its member's precision, or zero where the game divides by it, keeps the value
    /// held now. False, with a warning, when the value was refused or the key is not remotely configurable.
    bool SetRemote(std::string_view key, const RemoteValue& value);
};

}  // namespace dustline
