/*
 * Defines the set of analytics events that game code can report, apart from where they are sent.
 * The operations return nothing, so a caller cannot learn whether an event went out.
 */
#pragma once

#include <string>

namespace dustline {

/// The game's analytics: each operation sends one named event at the moment the thing happens.
class IApplicationLogger {
public:
    // Virtual because loggers are held and destroyed through pointers to this interface.
    virtual ~IApplicationLogger() = default;

    virtual void LevelStart(int level_id, const std::string& type, int car_id, const std::string& controllerType) = 0;
    // The coin arguments are the target first and then the number collected.
    virtual void LevelSuccess(int level_id, int car_id, float duration, int coinTarget, int coinCollected,
                              const std::string& controllerType) = 0;
    // The only end-of-run operation that also takes a reason, as free text.
    virtual void LevelFail(int level_id, const std::string& reason, int car_id, float duration, int coinTarget,
                           int coinCollected, const std::string& controllerType) = 0;
    virtual void LevelRestart(int level_id, int car_id, float duration, int coinTarget, int coinCollected,
                              const std::string& controllerType) = 0;
    virtual void LevelQuitMainMenu(int level_id, int car_id, float duration, int coinTarget, int coinCollected,
                                   const std::string& controllerType) = 0;
    virtual void CarPurchased(int car_id, int curremtMaxLevelID, int totalCoinAmount) = 0;
    virtual void ColorPurchased(const std::string& color_id, int curremtMaxLevelID, int totalCoinAmount) = 0;
    // Takes the coins before the level, while the purchase, gift and photo operations take the
    // level first.
    virtual void MainMenuRewardedVideoClicked(int totalCoinAmount, int currentMaxLevelID) = 0;
    virtual void GiftClaimed(int day_id, int currentMaxLevelID, int totalCoinAmount) = 0;
    virtual void TakePhoto(int car_id, int curremtMaxLevelID, int totalCoinAmount) = 0;
    virtual void FailGameInterstitialSeen(int level_id) = 0;
    virtual void EndGameInterstitialSeen(int level_id) = 0;
    virtual void PauseGameInterstitialSeen(int level_id) = 0;
    /// `fail_pos` as "(12.5, -3.0, 140.2)": see `FormatFailPosition`.
    virtual void HeatmapEvent(int level_id, int car_id, const std::string& fail_pos, float current_time) = 0;
    virtual void LikedOurGameClicked(bool clicked) = 0;
    // The menu and in-game changes are separate operations, so the caller picks the one that
    // matches where the change was made.
    virtual void ControllerSettingsChangedMainMenu(const std::string& controllerType) = 0;
    virtual void ControllerSettingsChangedInGame(const std::string& controllerType) = 0;
};

}  // namespace dustline
