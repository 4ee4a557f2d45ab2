#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "services/ads/IAd.h"

namespace dustline {
class InterstitialAd;
class RewardedVideoAd;
}  // namespace dustline

namespace dustline::ZembrelAds {

/// The result codes of one network as its client's callbacks store them, from any thread, with the shown advert's
/// final code kept aside until it has been read once.
class AdResultLatch {
public:
    void Set(AdResult result) { current_ = result; }
    AdResult Current() const { return current_; }
    /// A shown advert began: the old final code is void.
    void Begin();
    /// A shown advert closed with this final code.
    void End(AdResult final);
    bool Showing() const { return showing_; }
    /// The final code once, then what loading reports; while shown, what the advert reports.
    AdResult Read(bool loaded);

private:
    std::atomic<AdResult> current_{AdResult::Initializing};
    std::atomic<int> final_{-1};
    std::atomic<bool> showing_{false};
};

/// Interstitials through the video-ad client.
class InterstitialAdmob final : public IAd {
public:
    InterstitialAdmob();
    ~InterstitialAdmob() override;
    void Initialize(const std::string& adUnitId, const std::string& appId, Ref<SceneObject> canvas) override;
    bool IsLoaded() const override { return mIsLoaded; }
    void LoadAd() override;
    bool Show() override;
    AdResult GetResult() override { return mAdResult.Read(mIsLoaded); }

private:
    std::shared_ptr<InterstitialAd> mAd;
    AdResultLatch mAdResult;
    std::atomic<bool> mIsLoaded{false};
};

/// Rewarded videos through the video-ad client's one rewarded-video object.
class RewardedAdmob final : public IAd {
public:
    RewardedAdmob();
    ~RewardedAdmob() override;
    void Initialize(const std::string& adUnitId, const std::string& appId, Ref<SceneObject> canvas) override;
    bool IsLoaded() const override { return mIsLoaded; }
    void LoadAd() override;
    bool Show() override;
    AdResult GetResult() override { return mAdResult.Read(mIsLoaded); }

private:
    std::shared_ptr<RewardedVideoAd> mAd;
    std::shared_ptr<bool> mListening;  // the callbacks hold it weakly, so that they outlive no wrapper
    std::string mUnitId;
    AdResultLatch mAdResult;
    std::atomic<bool> mIsLoaded{false};
};

/// Rewarded videos through the placement ad client, which loads by itself.
class RewardedNimbi final : public IAd {
public:
    void Initialize(const std::string& adUnitId, const std::string& appId, Ref<SceneObject> canvas) override;
    bool IsLoaded() const override;
    void LoadAd() override {}
    bool Show() override;
    AdResult GetResult() override { return mAdResult->Read(IsLoaded()); }

private:
    std::string mPlacement;
    std::shared_ptr<AdResultLatch> mAdResult = std::make_shared<AdResultLatch>();
};

}  // namespace dustline::ZembrelAds
