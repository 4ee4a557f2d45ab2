#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/ads/IAd.h"

namespace dustline::ZembrelAds {

/// The game's own layer over its ad networks: interstitials and rewarded videos, each tried in order.
class AdService {
public:
    /// Creates and initialises the networks and asks each for an advert. `canvas` is accepted and not used.
    explicit AdService(Ref<SceneObject> canvas = nullptr);

    void LoadInterstitialAds();
    void LoadRewardedAds();
    bool IsRewardedAvailable() const;
    bool IsInterstitialAvailable() const;

    /// Shows the first loaded interstitial; asks for more when one was found not loaded. True when one was shown.
    bool ShowInterstitial();
    /// Shows the first loaded rewarded video; logs each network passed over and then asks them to load. True when
    /// one was shown: otherwise the request has ended, as a failed load.
    bool ShowRewarded();

    /// The code of the rewarded network that showed last; `FailedToLoad` before any has shown.
    AdResult GetRewardedResult();
    AdResult GetInterstitialResult();

    /// Places the networks in the order that `names` gives ("Admob", "Nimbi"); an unknown name leaves its place.
    static void OrderInterstitialAdNetworks(std::vector<std::shared_ptr<IAd>>& target,
                                            const std::vector<std::string>& names,
                                            const std::vector<std::shared_ptr<IAd>>& networks);
    static void OrderRewardedAdNetworks(std::vector<std::shared_ptr<IAd>>& target,
                                        const std::vector<std::string>& names,
                                        const std::vector<std::shared_ptr<IAd>>& networks);

    /// For tests: the networks to try, in order.
    void SetNetworks(std::vector<std::shared_ptr<IAd>> interstitials, std::vector<std::shared_ptr<IAd>> rewarded);

    /// The deployment keys of the two ad unit identifiers.
    static constexpr std::string_view kInterstitialUnitKey = "interstitialAdUnit";
    static constexpr std::string_view kRewardedUnitKey = "rewardedAdUnit";

private:
    std::vector<std::shared_ptr<IAd>> mRewardedVideoAdNetworks;
    std::vector<std::shared_ptr<IAd>> mInterstitialAdNetworks;
    std::shared_ptr<IAd> mCurrentRewarded;
    std::shared_ptr<IAd> mCurrentInterstitial;
};

/// The process-wide access point of the ad package. Both values start afresh with every engine run.
class Ads {
public:
    /// Null until the start-up creates the service.
    static AdService* Instance();
    static void SetInstance(std::unique_ptr<AdService> service);

    /// The interstitial gate: true, moving the gate on, when more than a minute has passed since it last opened.
    /// The first call of a run answers true. The local clock may go back: the gate then waits for it.
    static bool IsAMinutePassed();
    /// Unix seconds of the last opening; the earliest time there is until the first.
    static double LastAdTime();
};

}  // namespace dustline::ZembrelAds
