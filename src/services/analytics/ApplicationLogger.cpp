/*
 * Passes game events through two layers. ApplicationLogger takes a call and repeats it on each
 * logger in its list; FirebaseLogger turns the call into an event name and a list of typed
 * parameters. The small helpers in the unnamed namespace build those parameters, and Send is the
 * single way out to the analytics client, so the network check lives in one place. Nothing is
 * stored between calls, and no result comes back to the caller. Event names and parameter keys are
 * plain strings that become part of the recorded data, so changing one changes what later reports
 * must look for.
 */
#include "services/analytics/ApplicationLogger.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdint>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "platform/analytics/AnalyticsClient.h"

namespace dustline {

// Rounds each coordinate to one decimal and always writes that decimal: (12.54, -3, 140.23) gives
// "(12.5, -3.0, 140.2)". The fmt library uses a point as the decimal mark whatever the locale, so
// the commas can only be separators. A small negative value keeps its sign, so -0.04 becomes
// "-0.0".
std::string FormatFailPosition(Vec3 position) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", position.x, position.y, position.z);
}

// Fills the public list with its default content. Code that wants other loggers can change the
// list after construction.
ApplicationLogger::ApplicationLogger() { loggingServices = {std::make_shared<FirebaseLogger>()}; }

// Calls one interface method on the loggers in list order. The method pointer names the
// interface's function, but a call through it is still virtual, so each logger's own override
// runs. Arguments stay const references and are not moved, because the next logger needs the same
// values. An empty list does nothing. An exception from one logger leaves the loop, and the
// loggers after it are not called.
template <class Method, class... Arguments>
void ApplicationLogger::Each(Method method, const Arguments&... arguments) {
    // Entries are dereferenced without a test, so the list must hold no null pointers. A logger
    // must not change the list during a call either, as that could invalidate the loop's
    // iterators.
    for (const auto& logger : loggingServices) ((*logger).*method)(arguments...);
}

// The method pointer and the arguments are deduced separately, which works because the interface
// has one function of each name. A second overload of LevelStart there would make this address
// ambiguous.
void ApplicationLogger::LevelStart(int level_id, const std::string& type, int car_id,
                                   const std::string& controllerType) {
    Each(&IApplicationLogger::LevelStart, level_id, type, car_id, controllerType);
}
// Order matters in these forwarding calls: coinTarget comes before coinCollected, and both are
// int, so a swap would compile and quietly exchange the two figures.
void ApplicationLogger::LevelSuccess(int level_id, int car_id, float duration, int coinTarget, int coinCollected,
                                     const std::string& controllerType) {
    Each(&IApplicationLogger::LevelSuccess, level_id, car_id, duration, coinTarget, coinCollected, controllerType);
}
// The reason sits between the level and the car, unlike in the other end-of-run calls.
void ApplicationLogger::LevelFail(int level_id, const std::string& reason, int car_id, float duration, int coinTarget,
                                  int coinCollected, const std::string& controllerType) {
    Each(&IApplicationLogger::LevelFail, level_id, reason, car_id, duration, coinTarget, coinCollected, controllerType);
}
void ApplicationLogger::LevelRestart(int level_id, int car_id, float duration, int coinTarget, int coinCollected,
                                     const std::string& controllerType) {
    Each(&IApplicationLogger::LevelRestart, level_id, car_id, duration, coinTarget, coinCollected, controllerType);
}
void ApplicationLogger::LevelQuitMainMenu(int level_id, int car_id, float duration, int coinTarget, int coinCollected,
                                          const std::string& controllerType) {
    Each(&IApplicationLogger::LevelQuitMainMenu, level_id, car_id, duration, coinTarget, coinCollected, controllerType);
}
// All three values are int, so the compiler cannot catch a wrong order: car, then level, then
// coins.
void ApplicationLogger::CarPurchased(int car_id, int curremtMaxLevelID, int totalCoinAmount) {
    Each(&IApplicationLogger::CarPurchased, car_id, curremtMaxLevelID, totalCoinAmount);
}
void ApplicationLogger::ColorPurchased(const std::string& color_id, int curremtMaxLevelID, int totalCoinAmount) {
    Each(&IApplicationLogger::ColorPurchased, color_id, curremtMaxLevelID, totalCoinAmount);
}
// Here the coins come first and the level second, the reverse of the purchase and gift calls.
void ApplicationLogger::MainMenuRewardedVideoClicked(int totalCoinAmount, int currentMaxLevelID) {
    Each(&IApplicationLogger::MainMenuRewardedVideoClicked, totalCoinAmount, currentMaxLevelID);
}
void ApplicationLogger::GiftClaimed(int day_id, int currentMaxLevelID, int totalCoinAmount) {
    Each(&IApplicationLogger::GiftClaimed, day_id, currentMaxLevelID, totalCoinAmount);
}
void ApplicationLogger::TakePhoto(int car_id, int curremtMaxLevelID, int totalCoinAmount) {
    Each(&IApplicationLogger::TakePhoto, car_id, curremtMaxLevelID, totalCoinAmount);
}
void ApplicationLogger::FailGameInterstitialSeen(int level_id) {
    Each(&IApplicationLogger::FailGameInterstitialSeen, level_id);
}
void ApplicationLogger::EndGameInterstitialSeen(int level_id) {
    Each(&IApplicationLogger::EndGameInterstitialSeen, level_id);
}
void ApplicationLogger::PauseGameInterstitialSeen(int level_id) {
    Each(&IApplicationLogger::PauseGameInterstitialSeen, level_id);
}
void ApplicationLogger::HeatmapEvent(int level_id, int car_id, const std::string& fail_pos, float current_time) {
    Each(&IApplicationLogger::HeatmapEvent, level_id, car_id, fail_pos, current_time);
}
void ApplicationLogger::LikedOurGameClicked(bool clicked) { Each(&IApplicationLogger::LikedOurGameClicked, clicked); }
void ApplicationLogger::ControllerSettingsChangedMainMenu(const std::string& controllerType) {
    Each(&IApplicationLogger::ControllerSettingsChangedMainMenu, controllerType);
}
void ApplicationLogger::ControllerSettingsChangedInGame(const std::string& controllerType) {
    Each(&IApplicationLogger::ControllerSettingsChangedInGame, controllerType);
}

namespace {

using Parameters = std::vector<AnalyticsParameter>;

/// 100-nanosecond intervals since 1970-01-01 UTC, on the engine's wall clock.
AnalyticsParameter TimeStamp() { return {"timeStamp", static_cast<std::int64_t>(Time::UnixNow() * 1e7)}; }
// Widens to 64 bits, so counts and identifiers reach the client as the same integer type that the
// time stamp uses.
AnalyticsParameter Int(std::string name, int value) { return {std::move(name), std::int64_t{value}}; }
// Float to double is exact, so the value keeps its float rounding: 0.1f is sent as about
// 0.10000000149, not as 0.1.
AnalyticsParameter Single(std::string name, float value) { return {std::move(name), double{value}}; }
// Both strings are taken by value and moved on, so a temporary passed in is not copied a second
// time.
AnalyticsParameter Text(std::string name, std::string value) { return {std::move(name), std::move(value)}; }

/// Only while the device reports a network; nothing is kept for later.
void Send(std::string_view event, const Parameters& parameters) {
    // The parameter list is already built by the time this test runs, so an event dropped here has
    // still cost its construction.
    if (!Application::NetworkReachable()) return;
    Analytics::LogEvent(event, parameters);
}

// Common body of the success, restart and quit events, which carry the same seven parameters and
// differ only in event name.
void SendRun(std::string_view event, int level_id, int car_id, float duration, int coinTarget, int coinCollected,
             const std::string& controllerType) {
    Send(event,
         {TimeStamp(), Int("level_id", level_id), Int("car_id", car_id), Single("duration", duration),
          Int("coinTarget", coinTarget), Int("coinCollected", coinCollected), Text("controllerType", controllerType)});
}

}  // namespace

// A run that is just starting has no duration or coin figures to report, so this event builds its
// own shorter list.
void FirebaseLogger::LevelStart(int level_id, const std::string& type, int car_id, const std::string& controllerType) {
    Send("levelStart", {TimeStamp(), Int("level_id", level_id), Text("type", type), Int("car_id", car_id),
                        Text("controllerType", controllerType)});
}
void FirebaseLogger::LevelSuccess(int level_id, int car_id, float duration, int coinTarget, int coinCollected,
                                  const std::string& controllerType) {
    SendRun("levelSuccess", level_id, car_id, duration, coinTarget, coinCollected, controllerType);
}
// Builds its list by hand because of the extra reason; the other parameters match those of SendRun
// and must be kept in step with it.
void FirebaseLogger::LevelFail(int level_id, const std::string& reason, int car_id, float duration, int coinTarget,
                               int coinCollected, const std::string& controllerType) {
    Send("levelFail", {TimeStamp(), Int("level_id", level_id), Text("reason", reason), Int("car_id", car_id),
                       Single("duration", duration), Int("coinTarget", coinTarget), Int("coinCollected", coinCollected),
                       Text("controllerType", controllerType)});
}
void FirebaseLogger::LevelRestart(int level_id, int car_id, float duration, int coinTarget, int coinCollected,
                                  const std::string& controllerType) {
    SendRun("levelRestart", level_id, car_id, duration, coinTarget, coinCollected, controllerType);
}
void FirebaseLogger::LevelQuitMainMenu(int level_id, int car_id, float duration, int coinTarget, int coinCollected,
                                       const std::string& controllerType) {
    SendRun("levelQuitMainMenu", level_id, car_id, duration, coinTarget, coinCollected, controllerType);
}
// The key is spelled curremtMaxLevelID here, in colorPurchased and in takePhoto, but
// currentMaxLevelID in giftClaimed and mainMenuRewardedVideoClicked. Anyone reading the data has
// to ask for the spelling that belongs to the event.
void FirebaseLogger::CarPurchased(int car_id, int curremtMaxLevelID, int totalCoinAmount) {
    Send("carPurchased", {TimeStamp(), Int("car_id", car_id), Int("curremtMaxLevelID", curremtMaxLevelID),
                          Int("totalCoinAmount", totalCoinAmount)});
}
// Colours are identified by text, cars by number, so color_id goes out as a string.
void FirebaseLogger::ColorPurchased(const std::string& color_id, int curremtMaxLevelID, int totalCoinAmount) {
    Send("colorPurchased", {TimeStamp(), Text("color_id", color_id), Int("curremtMaxLevelID", curremtMaxLevelID),
                            Int("totalCoinAmount", totalCoinAmount)});
}
void FirebaseLogger::MainMenuRewardedVideoClicked(int totalCoinAmount, int currentMaxLevelID) {
    Send("mainMenuRewardedVideoClicked",
         {TimeStamp(), Int("totalCoinAmount", totalCoinAmount), Int("currentMaxLevelID", currentMaxLevelID)});
}
void FirebaseLogger::GiftClaimed(int day_id, int currentMaxLevelID, int totalCoinAmount) {
    Send("giftClaimed", {TimeStamp(), Int("day_id", day_id), Int("currentMaxLevelID", currentMaxLevelID),
                         Int("totalCoinAmount", totalCoinAmount)});
}
void FirebaseLogger::TakePhoto(int car_id, int curremtMaxLevelID, int totalCoinAmount) {
    Send("takePhoto", {TimeStamp(), Int("car_id", car_id), Int("curremtMaxLevelID", curremtMaxLevelID),
                       Int("totalCoinAmount", totalCoinAmount)});
}
// The three interstitial events carry the same parameters; only the event name tells where the
// advert was seen.
void FirebaseLogger::FailGameInterstitialSeen(int level_id) {
    Send("failGameInterstitialSeen", {TimeStamp(), Int("level_id", level_id)});
}
void FirebaseLogger::EndGameInterstitialSeen(int level_id) {
    Send("endGameInterstitialSeen", {TimeStamp(), Int("level_id", level_id)});
}
void FirebaseLogger::PauseGameInterstitialSeen(int level_id) {
    Send("pauseGameInterstitialSeen", {TimeStamp(), Int("level_id", level_id)});
}
// The position travels as one text value, already formatted by the caller. The time sent here is
// current_time as passed in, with no timeStamp beside it.
void FirebaseLogger::HeatmapEvent(int level_id, int car_id, const std::string& fail_pos, float current_time) {
    Send("heatmapEvent", {Int("level_id", level_id), Int("car_id", car_id), Text("fail_pos", fail_pos),
                          Single("current_time", current_time)});
}
// The flag is sent as the text "True" or "False", capitalised, so filters on the data must compare
// with exactly these words.
void FirebaseLogger::LikedOurGameClicked(bool clicked) {
    Send("likedOurGameClicked", {TimeStamp(), Text("clicked", clicked ? "True" : "False")});
}
void FirebaseLogger::ControllerSettingsChangedMainMenu(const std::string& controllerType) {
    Send("controllerSettingsChangedInGame", {TimeStamp(), Text("controllerType", controllerType)});
}
void FirebaseLogger::ControllerSettingsChangedInGame(const std::string& controllerType) {
    Send("controllerSettingsChangedInGame", {TimeStamp(), Text("controllerType", controllerType)});
}

}  // namespace dustline
