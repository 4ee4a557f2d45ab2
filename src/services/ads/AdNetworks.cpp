/*
 * Wraps two ad clients as networks whose outcome is read by polling. Client callbacks write codes
 * into a latch, and `GetResult` reads them from there. A show calls `Begin` on the latch before it
 * calls the client, and the closing callback calls `End`. The ending is kept apart from the
 * loading codes, since the next load may report before anyone has polled.
 */
#include "services/ads/AdNetworks.h"

#include "platform/ads/VideoAdClient.h"

namespace dustline::ZembrelAds {

// Has to run before the client's `Show`; run afterwards, it could wipe out events that the show
// had already reported.
void AdResultLatch::Begin() {
    final_ = -1;
    current_ = AdResult::Initializing;
    showing_ = true;
}

void AdResultLatch::End(AdResult final) {
    current_ = final;
    // Stored before `showing_` falls. In the other order, a poll in between would find no advert
    // on show and no ending, and would report a loading state first.
    final_ = static_cast<int>(final);
    showing_ = false;
}

AdResult AdResultLatch::Read(bool loaded) {
    // The exchange takes the ending and empties the slot in one step, so it is handed out once. -1
    // can mark the empty slot because the codes start at 0.
    if (const int final = final_.exchange(-1); final >= 0) return static_cast<AdResult>(final);
    const AdResult current = current_;
    // For a video watched to the end, polls give `Started` until it closes, then `Rewarded` once,
    // then `Loaded` or `Initializing` depending on the next load.
    if (showing_) return current == AdResult::Rewarded ? AdResult::Started : current;  // paid, but not yet closed
    // A shown advert's ending belongs to it alone, and has been read.
    if (current == AdResult::Rewarded || current == AdResult::Skipped)
        return loaded ? AdResult::Loaded : AdResult::Initializing;
    return current;
}

// --- InterstitialAdmob

InterstitialAdmob::InterstitialAdmob() = default;
InterstitialAdmob::~InterstitialAdmob() = default;

void InterstitialAdmob::Initialize(const std::string& adUnitId, const std::string&, Ref<SceneObject>) {
    mAd = std::make_shared<InterstitialAd>(adUnitId);
    mAd->SetCallbacks({
        .loaded =
            [this] {
                mIsLoaded = true;
                mAdResult.Set(AdResult::Loaded);
            },
        .failedToLoad = [this](const std::string&) { mAdResult.Set(AdResult::FailedToLoad); },
        .opening = [this] { mAdResult.Set(AdResult::Opening); },
        .closed =
            [this] {
                // An interstitial has no reward event, so its close alone counts as `Rewarded`.
                // `End` precedes `LoadAd`, or it would overwrite a code that the new load had
                // already set.
                mAdResult.End(AdResult::Rewarded);
                LoadAd();
            },
        .leavingApplication = [this] { mAdResult.Set(AdResult::LeavingApp); },
    });
    LoadAd();
}

void InterstitialAdmob::LoadAd() {
    if (mAd) mAd->Load();
}

bool InterstitialAdmob::Show() {
    if (!mAd || !mIsLoaded) return false;
    // Used up by this show; a second call returns false until the client reports another load.
    mIsLoaded = false;
    mAdResult.Begin();
    mAd->Show();
    return true;
}

// --- RewardedAdmob

RewardedAdmob::RewardedAdmob() = default;
RewardedAdmob::~RewardedAdmob() = default;

void RewardedAdmob::Initialize(const std::string& adUnitId, const std::string&, Ref<SceneObject>) {
    // Kept because the shared client object takes the unit with each load, not when it is
    // obtained.
    mUnitId = adUnitId;
    mAd = RewardedVideoAd::Instance();
    mListening = std::make_shared<bool>(true);
    // The client's one object tells every wrapper; only the one that showed takes the video's events.
    mAd->AddCallbacks({
                          .loaded =
                              [this] {
                                  mIsLoaded = true;
                                  // The loaded flag is set regardless, but the code waits, so that
                                  // a load event does not hide the progress of a video on show.
                                  if (!mAdResult.Showing()) mAdResult.Set(AdResult::Loaded);
                              },
                          .failedToLoad =
                              [this](const std::string&) {
                                  if (!mAdResult.Showing()) mAdResult.Set(AdResult::FailedToLoad);
                              },
                          .opening =
                              [this] {
                                  if (mAdResult.Showing()) mAdResult.Set(AdResult::Opening);
                              },
                          .started =
                              [this] {
                                  if (mAdResult.Showing()) mAdResult.Set(AdResult::Started);
                              },
                          .rewarded =
                              [this] {
                                  if (mAdResult.Showing()) mAdResult.Set(AdResult::Rewarded);
                              },
                          .closed =
                              [this] {
                                  if (!mAdResult.Showing()) return;
                                  // The current code doubles as the record of payment: closed
                                  // after `Rewarded` means paid, closed from any other code means
                                  // skipped.
                                  const bool paid = mAdResult.Current() == AdResult::Rewarded;
                                  mAdResult.End(paid ? AdResult::Rewarded : AdResult::Skipped);
                                  LoadAd();
                              },
                          .leavingApplication =
                              [this] {
                                  // Leaving the application after the reward must not replace
                                  // `Rewarded`, or the close would count the video as skipped.
                                  if (mAdResult.Showing() && mAdResult.Current() != AdResult::Rewarded)
                                      mAdResult.Set(AdResult::LeavingApp);
                              },
                      },
                      mListening);
    LoadAd();
}

void RewardedAdmob::LoadAd() {
    if (mAd) mAd->Load(mUnitId);
}

bool RewardedAdmob::Show() {
    if (!mAd || !mIsLoaded) return false;
    mIsLoaded = false;
    mAdResult.Begin();
    mAd->Show();
    return true;
}

// --- RewardedNimbi

void RewardedNimbi::Initialize(const std::string& adUnitId, const std::string& appId, Ref<SceneObject>) {
    mPlacement = adUnitId.empty() ? "rewardedVideo" : adUnitId;
    PlacementAds::Initialize(appId);
}

bool RewardedNimbi::IsLoaded() const {
    // The placement is empty until `Initialize`, so an unprepared wrapper answers false without
    // asking the client.
    return !mPlacement.empty() && PlacementAds::IsInitialized() && PlacementAds::IsReady(mPlacement);
}

bool RewardedNimbi::Show() {
    if (!IsLoaded()) return false;
    mAdResult->Begin();
    // Captures the latch weakly instead of `this`, so a result that arrives after the wrapper is
    // gone is dropped. While it is stored, the locked pointer keeps the latch alive.
    PlacementAds::Show(mPlacement, [latch = std::weak_ptr(mAdResult)](PlacementAds::ShowResult result) {
        const auto held = latch.lock();
        if (!held) return;
        switch (result) {
            // Unlike the other two endings, this code stays readable after the first poll, until a
            // load or show replaces it.
            case PlacementAds::ShowResult::Failed: held->End(AdResult::FailedToLoad); break;
            case PlacementAds::ShowResult::Skipped: held->End(AdResult::Skipped); break;
            case PlacementAds::ShowResult::Finished: held->End(AdResult::Rewarded); break;
        }
    });
    return true;
}

}  // namespace dustline::ZembrelAds
