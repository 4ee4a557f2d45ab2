/*
 * Picks, for each kind of advert, the first loaded network in a list whose order is its priority,
 * and remembers it so that results can be polled from it. Networks passed over on the way are
 * asked to load again, ready for a later request. The order can be rearranged by name. `Ads` holds
 * the shared service and a one-minute gate, which callers have to ask themselves, as the show
 * methods do not consult it.
 */
#include "services/ads/AdService.h"

#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/Time.h"
#include "services/ads/AdNetworks.h"

namespace dustline::ZembrelAds {

AdService::AdService(Ref<SceneObject>) {
    auto interstitial = std::make_shared<InterstitialAdmob>();
    interstitial->Initialize(Application::Deployment(kInterstitialUnitKey), "", nullptr);
    mInterstitialAdNetworks = {interstitial};

    auto rewarded = std::make_shared<RewardedAdmob>();
    { RewardedNimbi unused; }  // made and let go, as the placement client is kept for later
    rewarded->Initialize(Application::Deployment(kRewardedUnitKey), "", nullptr);
    mRewardedVideoAdNetworks = {rewarded};

    LoadInterstitialAds();
    LoadRewardedAds();
}

void AdService::SetNetworks(std::vector<std::shared_ptr<IAd>> interstitials,
                            std::vector<std::shared_ptr<IAd>> rewarded) {
    mInterstitialAdNetworks = std::move(interstitials);
    mRewardedVideoAdNetworks = std::move(rewarded);
    // Forgets the networks shown last, so that polling does not report on replaced ones; results
    // read `FailedToLoad` until the next show.
    mCurrentInterstitial = mCurrentRewarded = nullptr;
}

void AdService::LoadInterstitialAds() {
    for (const auto& network : mInterstitialAdNetworks) {
        if (!network->IsLoaded()) network->LoadAd();
    }
}

void AdService::LoadRewardedAds() {
    for (const auto& network : mRewardedVideoAdNetworks) {
        if (!network->IsLoaded()) network->LoadAd();
    }
}

bool AdService::IsRewardedAvailable() const {
    for (const auto& network : mRewardedVideoAdNetworks) {
        if (network->IsLoaded()) return true;
    }
    return false;
}

bool AdService::IsInterstitialAvailable() const {
    for (const auto& network : mInterstitialAdNetworks) {
        if (network->IsLoaded()) return true;
    }
    return false;
}

bool AdService::ShowInterstitial() {
    bool passedOver = false;
    for (const auto& network : mInterstitialAdNetworks) {
        if (network->IsLoaded()) {
            // Set before the show, so the outcome can be polled from this network even when `Show`
            // returns false.
            mCurrentInterstitial = network;
            const bool shown = network->Show();
            // With two networks and only the second loaded, the second is shown and the first gets
            // a new load request. If the first is loaded, this is skipped.
            if (passedOver) LoadInterstitialAds();
            return shown;
        }
        passedOver = true;
    }
    LoadInterstitialAds();
    return false;
}

bool AdService::ShowRewarded() {
    bool passedOver = false;
    for (const auto& network : mRewardedVideoAdNetworks) {
        if (network->IsLoaded()) {
            mCurrentRewarded = network;
            const bool shown = network->Show();
            if (passedOver) LoadRewardedAds();
            return shown;
        }
        Log::Warning("#Plovane# : [ERROR] => AdService/Rewarded/{} : Ad did not loaded...",
                     dynamic_cast<RewardedAdmob*>(network.get()) ? "Admob" : "Nimbi");
        passedOver = true;
    }
    // Nothing was loaded, so every network is asked again; an empty list has nothing to ask.
    if (passedOver) LoadRewardedAds();
    return false;
}

AdResult AdService::GetRewardedResult() {
    // Polling consumes the ending: the first call after a close returns it, later ones return the
    // loading state.
    return mCurrentRewarded ? mCurrentRewarded->GetResult() : AdResult::FailedToLoad;
}

AdResult AdService::GetInterstitialResult() {
    return mCurrentInterstitial ? mCurrentInterstitial->GetResult() : AdResult::FailedToLoad;
}

namespace {

// Overwrites slots of `target` by name and never resizes it. With names Nimbi, Admob and one
// network of each type, a two-slot target becomes Nimbi, Admob. Names past its end are ignored,
// and a name without a match leaves its slot alone. `networks` has to be a separate list, since a
// network overwritten in a shared one could no longer be found.
template <class Admob, class Nimbi>
void Order(std::vector<std::shared_ptr<IAd>>& target, const std::vector<std::string>& names,
           const std::vector<std::shared_ptr<IAd>>& networks) {
    for (std::size_t position = 0; position < names.size() && position < target.size(); ++position) {
        for (const auto& network : networks) {
            const bool admob = names[position] == "Admob" && dynamic_cast<Admob*>(network.get());
            bool nimbi = false;
            // Interstitials pass `void` here. Without this check the cast would be to `void*`,
            // which succeeds for every network, and the name Nimbi would match the first one.
            if constexpr (!std::is_void_v<Nimbi>)
                nimbi = names[position] == "Nimbi" && dynamic_cast<Nimbi*>(network.get());
            if (admob || nimbi) {
                target[position] = network;
                break;
            }
        }
    }
}

}  // namespace

void AdService::OrderInterstitialAdNetworks(std::vector<std::shared_ptr<IAd>>& target,
                                            const std::vector<std::string>& names,
                                            const std::vector<std::shared_ptr<IAd>>& networks) {
    Order<InterstitialAdmob, void>(target, names, networks);
}

void AdService::OrderRewardedAdNetworks(std::vector<std::shared_ptr<IAd>>& target,
                                        const std::vector<std::string>& names,
                                        const std::vector<std::shared_ptr<IAd>>& networks) {
    Order<RewardedAdmob, RewardedNimbi>(target, names, networks);
}

// --- Ads

namespace {
PerRun<std::unique_ptr<AdService>> instance;
PerRun<std::optional<double>> lastAdTime;
}  // namespace

// Null until `SetInstance` is called. The pointer is not owned by the caller and dies when the
// instance is replaced.
AdService* Ads::Instance() { return instance->get(); }

void Ads::SetInstance(std::unique_ptr<AdService> service) { *instance = std::move(service); }

bool Ads::IsAMinutePassed() {
    const double now = Time::UnixNow();
    // The first call passes. After a pass at 100, a call at 160 is refused and one at 160.5
    // passes.
    if (*lastAdTime && now - **lastAdTime <= 60) return false;
    *lastAdTime = now;
    return true;
}

// The default lies so far back that any interval measured from it counts as long past.
double Ads::LastAdTime() { return lastAdTime->value_or(-1e18); }

}  // namespace dustline::ZembrelAds
