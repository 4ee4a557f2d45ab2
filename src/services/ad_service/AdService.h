/*
 * Gives one object two faces: callers configure and request adverts through `IAdService`, while
 * adapters report back through `IAdServiceInternal`. Settings are held here and handed to the
 * adapters at set moments, so the zone ids and durations belong before `Init`. Two atomic flags
 * carry the close of an advert from a client thread to the routine that watches for it.
 */
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/scene/Routine.h"
#include "mvc/ContextRoot.h"
#include "mvc/Dispatcher.h"
#include "mvc/Injection.h"
#include "services/ad_service/IAdAdapter.h"
#include "services/ad_service/IAdService.h"
#include "services/ad_service/IAdServiceInternal.h"
#include "services/analytics/IApplicationLogger.h"
#include "services/connectivity/INetConnectionService.h"

namespace dustline {

/// The injected ad service. Its adapters are initialised when the connectivity probe first reports the internet
/// reachable; a show request before that answers false.
class AdService final : public IAdService, public IAdServiceInternal, public Injectable {
public:
    AdService();
    ~AdService() override;

    bool ShowRewardBasedVideo(AdShowType type) override;
    int RewardedDuration() const override { return rewardedDuration_; }
    // Reaches the adapter only with its first initialisation; a later change alters what the
    // getter returns, not the running timer.
    void SetRewardedDuration(int seconds) override { rewardedDuration_ = seconds; }
    int RewardedCount() const override { return rewardedCount_; }
    void SetRewardedCount(int count) override { rewardedCount_ = count; }
    // Kept here until `Init` copies it into the adapter.
    void SetRewardedZoneId(std::string id) override { rewardedZoneId_ = std::move(id); }
    int RewardAmount() const override { return rewardAmount_; }
    void SetRewardAmount(int amount) override { rewardAmount_ = amount; }
    int CurrentRewardAmount() const override { return currentRewardAmount_; }
    bool ShowInterstitial(AdShowType type) override;
    int InterstitialCount() const override { return interstitialCount_; }
    void SetInterstitialCount(int count) override { interstitialCount_ = count; }
    int InterstitialDuration() const override { return interstitialDuration_; }
    void SetInterstitialDuration(int seconds) override { interstitialDuration_ = seconds; }
    void SetInterstitialZoneId(std::string id) override { interstitialZoneId_ = std::move(id); }
    void Init() override;

    dustline::Dispatcher& Dispatcher() override { return *dispatcher; }
    IApplicationLogger& ApplicationLogger() override { return *applicationLogger; }
    void CheckClosedThreadSafely() override;
    void Close() override;
    std::int32_t GetTime() const override;
    // Called by adapters once a video has paid, possibly from a client thread, hence the atomic
    // behind it.
    void SetCurrentRewardAmount(int amount) override { currentRewardAmount_ = amount; }
    bool DebugMode() const override { return _debugMode; }

    // Null before `Init` unless `SetAdapters` gave one. The service keeps ownership, and a later
    // `SetAdapters` destroys the object.
    IAdAdapter* Interstitial() const { return _interstitial.get(); }
    IAdAdapter* Rewarded() const { return _rewarded.get(); }
    /// For tests: adapters in place of the two that `Init` makes.
    void SetAdapters(std::unique_ptr<IAdAdapter> interstitial, std::unique_ptr<IAdAdapter> rewarded);

private:
    void OnStatusChanged();
    // Sets `answer` to false on both paths; the return value alone carries the connectivity
    // result.
    bool Reachable(bool& answer) const;
    Routine WatchClosed();

    Inject<ContextRoot> contextRoot{this};
    Inject<dustline::Dispatcher> dispatcher{this};
    Inject<IApplicationLogger> applicationLogger{this};
    Inject<INetConnectionService> netConnectionService{this};

    // A count left at 0 lets the first `Counter` request through, as 1 is not below 0.
    int rewardedDuration_ = 0, rewardedCount_ = 0, rewardAmount_ = 0, interstitialCount_ = 0, interstitialDuration_ = 0;
    std::atomic<int> currentRewardAmount_{0};
    std::string rewardedZoneId_, interstitialZoneId_;
    bool _debugMode = false;
    // Raised by `Close` only while `checking_` is set, and lowered when a new advert starts or the
    // watch ends.
    std::atomic<bool> _closed{false};
    std::atomic<bool> checking_{false};  // a closed check is watching
    bool listening_ = false;
    // Declared last and so destroyed first, while the flags and the amount that adapter callbacks
    // write still exist.
    std::unique_ptr<IAdAdapter> _interstitial;
    std::unique_ptr<IAdAdapter> _rewarded;
};

}  // namespace dustline
