/*
 * Declares the two implementations of the analytics interface and the formatter for failure
 * positions. The game calls ApplicationLogger, which fans each call out to its list;
 * FirebaseLogger sits in that list and does the sending. Since both share one interface, a further
 * logger can join the list without a change to the calling code. Both classes are final and
 * override the whole interface, so an operation added there needs an override in each of them.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "services/analytics/IApplicationLogger.h"

namespace dustline {

/// A failure position as the heat map reads it: "(12.5, -3.0, 140.2)".
std::string FormatFailPosition(Vec3 position);

/// Hands every call on to each logger of its list, in order: by default one `FirebaseLogger`.
class ApplicationLogger final : public IApplicationLogger {
public:
    // Leaves the list ready to use, so no separate set-up call is needed.
    ApplicationLogger();

    // Read afresh on every call: a logger added here receives the events that follow, but none of
    // the earlier ones. The list shares ownership, so a logger lives at least as long as its
    // entry.
    std::vector<std::shared_ptr<IApplicationLogger>> loggingServices;

    // These overrides only forward; what an event contains is decided by the loggers in the list.
    void LevelStart(int level_id, const std::string& type, int car_id, const std::string& controllerType) override;
    void LevelSuccess(int level_id, int car_id, float duration, int coinTarget, int coinCollected,
                      const std::string& controllerType) override;
    void LevelFail(int level_id, const std::string& reason, int car_id, float duration, int coinTarget,
                   int coinCollected, const std::string& controllerType) override;
    void LevelRestart(int level_id, int car_id, float duration, int coinTarget, int coinCollected,
                      const std::string& controllerType) override;
    void LevelQuitMainMenu(int level_id, int car_id, float duration, int coinTarget, int coinCollected,
                           const std::string& controllerType) override;
    void CarPurchased(int car_id, int curremtMaxLevelID, int totalCoinAmount) override;
    void ColorPurchased(const std::string& color_id, int curremtMaxLevelID, int totalCoinAmount) override;
    void MainMenuRewardedVideoClicked(int totalCoinAmount, int currentMaxLevelID) override;
    void GiftClaimed(int day_id, int currentMaxLevelID, int totalCoinAmount) override;
    void TakePhoto(int car_id, int curremtMaxLevelID, int totalCoinAmount) override;
    void FailGameInterstitialSeen(int level_id) override;
    void EndGameInterstitialSeen(int level_id) override;
    void PauseGameInterstitialSeen(int level_id) override;
    void HeatmapEvent(int level_id, int car_id, const std::string& fail_pos, float current_time) override;
    void LikedOurGameClicked(bool clicked) override;
    void ControllerSettingsChangedMainMenu(const std::string& controllerType) override;
    void ControllerSettingsChangedInGame(const std::string& controllerType) override;

private:
    // Defined in the source file and used only there, which is why the template's body need not be
    // visible here.
    template <class Method, class... Arguments>
    void Each(Method method, const Arguments&... arguments);
};

/// Builds each event with its parameters and hands it to the analytics client, while the device reports a network.
class FirebaseLogger final : public IApplicationLogger {
public:
    // The class has no fields, so its calls do not depend on one another and may come in any
    // order.
    void LevelStart(int level_id, const std::string& type, int car_id, const std::string& controllerType) override;
    void LevelSuccess(int level_id, int car_id, float duration, int coinTarget, int coinCollected,
                      const std::string& controllerType) override;
    void LevelFail(int level_id, const std::string& reason, int car_id, float duration, int coinTarget,
                   int coinCollected, const std::string& controllerType) override;
    // Restart, success and quit take the same arguments and send the same set of parameters.
    void LevelRestart(int level_id, int car_id, float duration, int coinTarget, int coinCollected,
                      const std::string& controllerType) override;
    void LevelQuitMainMenu(int level_id, int car_id, float duration, int coinTarget, int coinCollected,
                           const std::string& controllerType) override;
    void CarPurchased(int car_id, int curremtMaxLevelID, int totalCoinAmount) override;
    void ColorPurchased(const std::string& color_id, int curremtMaxLevelID, int totalCoinAmount) override;
    void MainMenuRewardedVideoClicked(int totalCoinAmount, int currentMaxLevelID) override;
    void GiftClaimed(int day_id, int currentMaxLevelID, int totalCoinAmount) override;
    void TakePhoto(int car_id, int curremtMaxLevelID, int totalCoinAmount) override;
    void FailGameInterstitialSeen(int level_id) override;
    void EndGameInterstitialSeen(int level_id) override;
    void PauseGameInterstitialSeen(int level_id) override;
    // Passes fail_pos through as it is, so the caller has to format it first with
    // FormatFailPosition.
    void HeatmapEvent(int level_id, int car_id, const std::string& fail_pos, float current_time) override;
    void LikedOurGameClicked(bool clicked) override;
    void ControllerSettingsChangedMainMenu(const std::string& controllerType) override;
    void ControllerSettingsChangedInGame(const std::string& controllerType) override;
};

}  // namespace dustline
