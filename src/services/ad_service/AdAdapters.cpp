/*
 * Turns the callbacks of two ad clients into the few signals the injected ad service works with: a
 * loaded flag, a timer stamp, a reward amount and a close. `Init` must come first, as it stores
 * the service that later calls use. A show announces the opening, has the service start its close
 * watch and only then calls the client. A client callback later ends that watch through `Close`,
 * and the service answers by calling `Load` again.
 */
#include "services/ad_service/AdAdapters.h"

#include "frame/events/GameEvent.h"
#include "mvc/Dispatcher.h"
#include "platform/ads/VideoAdClient.h"
#include "services/ad_service/IAdServiceInternal.h"

namespace dustline {

// --- AdMobInterstitial

AdMobInterstitial::~AdMobInterstitial() = default;

void AdMobInterstitial::Init(IAdServiceInternal& service, int durationSeconds) {
    if (!Begin(service, durationSeconds)) return;
    _ad = std::make_shared<InterstitialAd>(ZoneId());
    // Expires with the adapter, so a callback that arrives after its destruction returns before it
    // touches `this`.
    std::weak_ptr<bool> alive = _alive;
    _ad->SetCallbacks({
        .loaded =
            [this, alive] {
                if (!alive.expired()) _isLoaded = true;
            },
        .failedToLoad =
            [this, alive](const std::string& reason) {
                if (alive.expired()) return;
                Debug("AdMobInterstitial > ", "failed to load: " + reason);
                _count = 0;
                _isLoaded = false;
                Stamp();
                _adservice->Close();
            },
        .closed =
            [this, alive] {
                if (alive.expired()) return;
                // Cleared before `Close`, because the service answers the close with `Load`, which
                // does nothing while the flag is set.
                _isLoaded = false;
                Stamp();
                _adservice->Close();
            },
    });
    Load();
}

void AdMobInterstitial::Load() {
    if (!_ad || _isLoaded) return;
    // A load request restarts the timer too, so a timed show has to wait after `Init`: with 30 s
    // and a load at 1000, it is refused until 1031.
    Stamp();
    _ad->Load();
}

// Ignores the flag: a shown interstitial restarts the timer in any case. Without a loaded advert
// it requests one and keeps `_count`.
bool AdMobInterstitial::Show(bool) {
    if (!_ad || !_isLoaded) {
        Debug("AdMobInterstitial > ", "Not Loaded.");
        Load();
        return false;
    }
    _adservice->Dispatcher().Dispatch(AdEvent::AdOpening);
    _adservice->SetCurrentRewardAmount(0);
    // Has to precede the client's `Show`: a `Close` that arrives while no watch runs is dropped,
    // and `AdClosed` would not follow.
    _adservice->CheckClosedThreadSafely();
    _count = 0;
    Stamp();
    _ad->Show();
    return true;
}

// --- AdMobRewarded

void AdMobRewarded::Init(IAdServiceInternal& service, int durationSeconds) {
    if (!Begin(service, durationSeconds)) return;
    _ad = RewardedVideoAd::Instance();
    _ad->AddCallbacks({
                          .loaded = [this] { _isLoaded = true; },
                          .failedToLoad =
                              [this](const std::string&) {
                                  _isLoaded = false;
                                  _adservice->Close();
                              },
                          .opening = [this] { Debug("AdMobRewarded > ", "opening"); },
                          .started = [this] { Debug("AdMobRewarded > ", "started"); },
                          .rewarded =
                              [this] {
                                  // Stored before `Close`, so that listeners to `AdClosed` read
                                  // the paid amount.
                                  _adservice->SetCurrentRewardAmount(_adservice->RewardAmount());
                                  _isLoaded = false;
                                  _adservice->Close();
                              },
                          .closed =
                              [this] {
                                  _isLoaded = false;
                                  _adservice->Close();
                              },
                          .leavingApplication = [this] { Debug("AdMobRewarded > ", "left the application"); },
                      },
                      _alive);
    Load();
}

void AdMobRewarded::Load() {
    if (_ad && !_isLoaded) _ad->Load(ZoneId());
}

bool AdMobRewarded::Show(bool time) {
    if (!_ad || !_isLoaded) return false;
    _adservice->Dispatcher().Dispatch(AdEvent::AdOpening);
    // A show of type `Now` passes false and leaves the earlier stamp in force.
    if (time) Stamp();
    _adservice->CheckClosedThreadSafely();
    _ad->Show();
    return true;
}

// --- NimbiRewarded

void NimbiRewarded::Init(IAdServiceInternal& service, int durationSeconds) {
    if (!Begin(service, durationSeconds)) return;
    PlacementAds::Initialize("");
}

bool NimbiRewarded::IsLoaded() const {
    return _isInited && PlacementAds::IsInitialized() && PlacementAds::IsReady(ZoneId());
}

bool NimbiRewarded::Show(bool time) {
    if (!IsLoaded()) return false;
    _adservice->Dispatcher().Dispatch(AdEvent::AdOpening);
    std::weak_ptr<bool> alive = _alive;
    if (time) Stamp();
    _adservice->CheckClosedThreadSafely();
    PlacementAds::Show(ZoneId(), [this, alive](PlacementAds::ShowResult result) {
        if (alive.expired()) return;
        // Other results keep the 0 set by the service before the show: with a reward amount of 5,
        // a finished video gives 5 and a skipped one 0.
        if (result == PlacementAds::ShowResult::Finished)
            _adservice->SetCurrentRewardAmount(_adservice->RewardAmount());
        _adservice->Close();
    });
    return true;
}

}  // namespace dustline
