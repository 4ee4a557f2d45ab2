/*
 * Decides whether a requested advert may show now, and follows a shown one until it closes. `Init`
 * makes the adapters and listens for connectivity; the first reachable status initialises them,
 * and from then on show requests pass through the count, timer or immediate rule. Client threads
 * only raise a flag through `Close`, while a routine polls that flag each frame, reloads both
 * adapters and dispatches `AdClosed`. The timer and counter base of the adapters is implemented
 * here as well.
 */
#include "services/ad_service/AdService.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "frame/events/GameEvent.h"
#include "services/ad_service/AdAdapters.h"

namespace dustline {

AdService::AdService() = default;
AdService::~AdService() {
    if (listening_ && dispatcher)
        dispatcher->RemoveListener(NetConnectionEvent::StatusChanged, Listener(this, &AdService::OnStatusChanged));
}

std::int32_t AdService::GetTime() const {
    // Drops the fraction. The step through 64 bits makes a value too large for 32 bits wrap, where
    // a direct conversion from floating point would be undefined.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(Time::UnixNow()));
}

void AdService::Init() {
    _debugMode = false;
    if (!listening_) {
        dispatcher->AddListener(NetConnectionEvent::StatusChanged, Listener(this, &AdService::OnStatusChanged));
        listening_ = true;
    }
    // Adapters already put in place by `SetAdapters` are kept, as are those of an earlier `Init`.
    if (!_interstitial) _interstitial = std::make_unique<AdMobInterstitial>();
    if (!_rewarded) _rewarded = std::make_unique<NimbiRewarded>();
    // Zone ids go in before `OnStatusChanged` can run, because the interstitial adapter builds its
    // advert from the id in its only effective `Init`.
    _interstitial->SetZoneId(interstitialZoneId_);
    _rewarded->SetZoneId(rewardedZoneId_);
    // A probe that has already answered is as good as one that answers now.
    if (netConnectionService->Status() == NetConnectionStatus::Reachable) OnStatusChanged();
}

void AdService::SetAdapters(std::unique_ptr<IAdAdapter> interstitial, std::unique_ptr<IAdAdapter> rewarded) {
    _interstitial = std::move(interstitial);
    _rewarded = std::move(rewarded);
}

void AdService::OnStatusChanged() {
    if (netConnectionService->Status() != NetConnectionStatus::Reachable || !_interstitial || !_rewarded) return;
    if (_debugMode && !_interstitial->IsInited()) Log::Warning("Initializing Ad Adapters...");
    // Runs on every reachable report, but adapters ignore repeats, so the durations of the first
    // one stay in force.
    _interstitial->Init(*this, interstitialDuration_);
    _rewarded->Init(*this, rewardedDuration_);
}

bool AdService::Reachable(bool& answer) const {
    answer = false;
    if (netConnectionService->Status() != NetConnectionStatus::Reachable) {
        if (_debugMode) Log::Warning("No connections are available.");
        return false;
    }
    return true;
}

bool AdService::ShowInterstitial(AdShowType type) {
    bool answer = false;
    if (!Reachable(answer) || !_interstitial || !_interstitial->IsInited()) return false;
    currentRewardAmount_ = 0;
    switch (type) {
        case AdShowType::Counter:
            // With a count of 3, requests one and two are refused and the third shows, after which
            // the adapter resets to 0. If nothing was loaded, the count stays at 3 and the next
            // request tries again.
            _interstitial->SetCount(_interstitial->Count() + 1);
            if (_interstitial->Count() < interstitialCount_) return false;
            return _interstitial->Show(true);
        case AdShowType::Now: return _interstitial->Show(true);
        case AdShowType::Timer:
            Log::Warning("Ad service timer.");
            return _interstitial->IsTimeUp() && _interstitial->Show(true);
    }
    return false;
}

bool AdService::ShowRewardBasedVideo(AdShowType type) {
    bool answer = false;
    if (!Reachable(answer) || !_rewarded || !_rewarded->IsInited()) return false;
    currentRewardAmount_ = 0;
    switch (type) {
        case AdShowType::Now: return _rewarded->Show(false);
        case AdShowType::Timer: return _rewarded->IsTimeUp() && _rewarded->Show(true);
        case AdShowType::Counter:
            _rewarded->SetCount(_rewarded->Count() + 1);
            if (_rewarded->Count() < rewardedCount_) return false;
            return _rewarded->Show(true);
    }
    return false;
}

void AdService::CheckClosedThreadSafely() {
    _closed = false;  // a close from before this advert is not its close
    // The old value tells whether a watch already runs; one routine is enough, and it now waits
    // for the newest advert.
    if (checking_.exchange(true)) return;
    contextRoot->Run(WatchClosed());
}

void AdService::Close() {
    if (checking_) _closed = true;
}

Routine AdService::WatchClosed() {
    while (!_closed) co_await NextFrame();
    _closed = false;
    // Cleared before the dispatch, so that a listener to `AdClosed` that shows another advert gets
    // a new watch.
    checking_ = false;
    if (_interstitial) _interstitial->Load();
    if (_rewarded) _rewarded->Load();
    dispatcher->Dispatch(AdEvent::AdClosed);
}

// --- Adapters

bool AdAdapterBase::IsTimeUp() const {
    const int last = _lastTime;
    if (last == 0) return true;
    const int passed = _adservice ? _adservice->GetTime() - last : 0;
    if (_adservice && _adservice->DebugMode()) Log::Warning("Remaining Time: {}", RemainingTime());
    // Strictly more than the duration: stamped at 1000 with 30 s, it is false at 1030 and true at
    // 1031, although `RemainingTime` is already 0 at 1030.
    return _duration < passed;
}

int AdAdapterBase::RemainingTime() const {
    if (!_isInited || !_adservice) return 0;
    // The clamp also covers an adapter never stamped, where the sum is far below zero.
    return std::max(0, _duration + _lastTime - _adservice->GetTime());
}

bool AdAdapterBase::Begin(IAdServiceInternal& service, int durationSeconds) {
    if (_isInited) return false;
    _isInited = true;
    // Not owned, so the service has to outlive the adapter's use of it.
    _adservice = &service;
    _duration = durationSeconds;
    return true;
}

void AdAdapterBase::Stamp() {
    if (_adservice) _lastTime = _adservice->GetTime();
}

void AdAdapterBase::Debug(std::string_view prefix, std::string_view text) const {
    if (_adservice && _adservice->DebugMode()) Log::Warning("{}{}", prefix, text);
}

}  // namespace dustline
