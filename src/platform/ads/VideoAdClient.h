#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace dustline {

class WebRequest;

/// The video-ad client. An advert is a card that the deployment's ad server describes ("videoAdServer", then the
/// unit identifier and ".json": {"title": ..., "text": ...}). It is shown as a plain, labelled card over the whole
/// screen that suspends the game as a real advert does. Callbacks run on the main thread, between frames, and may
/// be invoked from a client thread on a device: they must only store values.
struct AdCallbacks {
    std::function<void()> loaded;
    std::function<void(const std::string& reason)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> started;   // rewarded videos only
    std::function<void()> rewarded;  // rewarded videos only: watched to the end
    std::function<void()> closed;
    std::function<void()> leavingApplication;
};

/// What a loaded advert shows.
struct AdCard {
    std::string title;
    std::string text;
};

/// The deployment key of the ad server's address.
inline constexpr std::string_view kVideoAdServerKey = "videoAdServer";
/// A rewarded video pays, and closes, after this long on the real-time clock; it can be skipped before.
inline constexpr float kRewardedVideoSeconds = 5;

/// One interstitial advert: a load, a show, a tap closes it.
class InterstitialAd {
public:
    explicit InterstitialAd(std::string unitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    void SetCallbacks(AdCallbacks callbacks);
    void Load();
    bool IsLoaded() const;
    /// Shows the loaded card; does nothing without one.
    void Show();

private:
    struct State;
    std::shared_ptr<State> state_;
};

/// The one rewarded-video object of the engine run: loads for any unit, shows, pays after five seconds.
class RewardedVideoAd {
public:
    static std::shared_ptr<RewardedVideoAd> Instance();

    /// Every set added is called; `alive` going away takes its set back.
    void AddCallbacks(AdCallbacks callbacks, std::weak_ptr<void> alive);
    void Load(const std::string& unitId);
    bool IsLoaded() const;
    void Show();

    struct State;
    explicit RewardedVideoAd(std::shared_ptr<State> state) : state_(std::move(state)) {}

private:
    std::shared_ptr<State> state_;
};

/// The placement ad client, which loads its rewarded videos by itself once initialised.
namespace PlacementAds {

enum class ShowResult { Failed, Skipped, Finished };

void Initialize(const std::string& gameId);
bool IsInitialized();
/// A video for the placement is loaded.
bool IsReady(const std::string& placement);
/// Shows the placement's video; the result arrives once it has closed, or at once as `Failed` when none is ready.
void Show(const std::string& placement, std::function<void(ShowResult)> result);

}  // namespace PlacementAds

/// The card shown now, for tests and the developer tools: taps or skips it as a player would. False when none shows.
namespace AdCards {
bool Showing();
/// The card's text as shown, title first.
std::string ShownText();
/// A tap on the interstitial, or the skip button of a rewarded video.
bool TapClose();
}  // namespace AdCards

}  // namespace dustline
