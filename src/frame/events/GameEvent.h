#pragma once

namespace dustline {

/// The game's own events. They travel between every live context.
enum class GameEvent {
    Quit,
    Retry,
    Resume,
    Pause,
    Failed,
    Success,
    VehicleChanged,
    LoadLevel,
    SaveGame,
    CoinChanged,
    ChangeCamera,
    VehicleStateChanged,
    LoadCar,
    BuyFuel,
    LoadGarage,
    PlayAudio,
    StopAudio,
    Inited,
    StartLevel,
    Brake,
    Reverse,
    StartTime,
    StopTime,
    TimeChanged,
    Forward,
    CheckPoint,
    Restart,
    CarLoaded,
    Paint,
    ChangeColor,
    LevelUnlocked,
    CheckCamera,
    LevelChange,
    Explode,
    FetchFirebase,
};

/// Navigation between screens and panels. They travel between every live context.
enum class ScreenEvent { ChangeScreen, ShowLoader, HideLoader, OpenPanel, RateUsClosed };

/// What the ads report. They travel between every live context.
enum class AdEvent { AdClosed, AdOpening, ShowRewardedAd };

/// What the save back end reports, on the dispatcher of the context that binds it.
enum class BackEndEvent { LoggedIn, DataReady, Logout, LoginError, Saved };

/// Text events: a level trigger or an ad or rate-us panel reporting to its own mediator, and the reward model
/// announcing that the network time has arrived.
inline constexpr const char* kResultEvent = "RESULT_EVENT";
inline constexpr const char* kRewardModelReady = "RewardModelReady";

}  // namespace dustline
