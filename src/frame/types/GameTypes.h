#pragma once

// The small value types that the whole game shares. Their numeric values are stored in saves and preferences.
namespace dustline {

/// Every screen and panel; also the name of its template under "GUI/".
enum class GameElement {
    None,
    PauseScreen,
    RateUsPanel,
    SuccessScreen,
    LoadingScreen,
    FailScreen,
    SettingsScreen,
    Back,
    LevelScreen,
    GarageScreen,
    HudScreen,
    SelectControlScreen,
    AlertPanel,
    ConfirmPanel,
    ExtraSettingsScreen,
    AdPanel,
    ContinuePanel,
    ProfileScreen,
    MessagesScreen,
    IapScreen,
    RewardPanel,
    WatchAdPanel,
    FillTankPanel,
    PurchasePanel,
    PhotoScreen,
    DailyRewardScreen,
};

/// Which message a shared panel's opener meant.
enum class PanelName {
    RewardInfo,
    NoConnectionWarning,
    TryLaterWarning,
    QuitAppInfo,
    UpgradeAdvice,
    PurchaseCarAdvice,
    WatchVideo,
    BuyFuel,
    InHouseAd,
    Continue,
    GameOver,
    RateUs,
    PurchaseCar,
    PurchaseUpgrade,
    IdentifyQuality,
};

enum class GameState { NotStarted, Ready, Playing, Pause, Completed };
enum class FailType { Stuck, Fuel, Exploded };
/// Upgrade levels run from 0 to 3.
enum class UpgradeType { Engine, Brakes, Tires, FuelTank };
/// A: wheel left, pedals right; B: tilt, pedals right; C and D: the same mirrored.
enum class ControlType { A, B, C, D };

namespace Enum {
/// The player's in-level camera setting.
enum class CameraMode { Follow, Top, Driver };
}  // namespace Enum

/// What a rewarded video pays for.
enum class RewardType { Coin, Checkpoint };
/// The index of a sound source of the audio manager.
enum class AudioClipType {
    Click,
    InvalidClick,
    PickCoin,
    FillFuelTank,
    CashIn,
    CashOut,
    Victory,
    Warning,
    Fail,
    Explosion
};
enum class SceneLayer { Background, Middle, Foreground };
/// The garage tab to open.
enum class ShopType { Car, Upgrade, Paint, Rim, Vinyl };

}  // namespace dustline
