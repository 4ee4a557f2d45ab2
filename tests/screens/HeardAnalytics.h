/*
 * Records analytics calls as lines of text, so that a test can compare them with plain strings.
 * Each override hands its own name and its arguments, in the order received, to one helper, which
 * builds the line and appends it to a public list. Tests read that list directly.
 */
#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "services/analytics/IApplicationLogger.h"

namespace dustline {

/// Notes each analytics event that a screen sends, as "Name arguments…".
class HeardAnalytics final : public IApplicationLogger {
public:
    // In call order, so back() is the latest event. Nothing in this class empties it, so it grows
    // for as long as the object lives.
    std::vector<std::string> events;

    void LevelStart(int level, const std::string& type, int car, const std::string& controls) override {
        Note("LevelStart", level, type, car, controls);
    }
    void LevelSuccess(int level, int car, float duration, int target, int collected,
                      const std::string& controls) override {
        Note("LevelSuccess", level, car, duration, target, collected, controls);
    }
    // The reason comes second, ahead of the car, so the values after it stand one place later than
    // in LevelSuccess.
    void LevelFail(int level, const std::string& reason, int car, float duration, int target, int collected,
                   const std::string& controls) override {
        Note("LevelFail", level, reason, car, duration, target, collected, controls);
    }
    void LevelRestart(int level, int car, float duration, int target, int collected,
                      const std::string& controls) override {
        Note("LevelRestart", level, car, duration, target, collected, controls);
    }
    void LevelQuitMainMenu(int level, int car, float duration, int target, int collected,
                           const std::string& controls) override {
        Note("LevelQuitMainMenu", level, car, duration, target, collected, controls);
    }
    // The car comes before the level: CarPurchased(4, 2, 800) is noted as "CarPurchased 4 2 800".
    void CarPurchased(int car, int level, int coins) override { Note("CarPurchased", car, level, coins); }
    void ColorPurchased(const std::string& color, int level, int coins) override {
        Note("ColorPurchased", color, level, coins);
    }
    void MainMenuRewardedVideoClicked(int coins, int level) override {
        Note("MainMenuRewardedVideoClicked", coins, level);
    }
    void GiftClaimed(int day, int level, int coins) override { Note("GiftClaimed", day, level, coins); }
    void TakePhoto(int car, int level, int coins) override { Note("TakePhoto", car, level, coins); }
    void FailGameInterstitialSeen(int level) override { Note("FailGameInterstitialSeen", level); }
    void EndGameInterstitialSeen(int level) override { Note("EndGameInterstitialSeen", level); }
    void PauseGameInterstitialSeen(int level) override { Note("PauseGameInterstitialSeen", level); }
    void HeatmapEvent(int level, int car, const std::string& position, float time) override {
        Note("HeatmapEvent", level, car, position, time);
    }
    // fmt writes a bool as a word, so the line reads "LikedOurGameClicked true" or
    // "LikedOurGameClicked false".
    void LikedOurGameClicked(bool clicked) override { Note("LikedOurGameClicked", clicked); }
    void ControllerSettingsChangedMainMenu(const std::string& controls) override {
        Note("ControllerSettingsChangedMainMenu", controls);
    }
    void ControllerSettingsChangedInGame(const std::string& controls) override {
        Note("ControllerSettingsChangedInGame", controls);
    }

private:
    // Takes any number of values of any type that fmt can format; a type without a formatter fails
    // to compile.
    template <class... Values>
    void Note(const char* name, const Values&... values) {
        // The fold below appends the values from left to right, each after one space. Text is not
        // quoted, so a value with a space in it looks like two values.
        std::string line = name;
        ((line += fmt::format(" {}", values)), ...);
        events.push_back(line);
    }
};

}  // namespace dustline
