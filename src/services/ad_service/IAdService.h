#pragma once

#include <string>

namespace dustline {

/// When the injected ad service may show an advert.
enum class AdShowType { Now, Timer, Counter };

/// The injected ad service: interstitials and rewarded videos behind three showing rules.
class IAdService {
public:
    virtual ~IAdService() = default;

    /// True only when a video was shown.
    virtual bool ShowRewardBasedVideo(AdShowType type) = 0;
    virtual int RewardedDuration() const = 0;  // s
    virtual void SetRewardedDuration(int seconds) = 0;
    virtual int RewardedCount() const = 0;
    virtual void SetRewardedCount(int count) = 0;
    virtual void SetRewardedZoneId(std::string id) = 0;
    virtual int RewardAmount() const = 0;
    virtual void SetRewardAmount(int amount) = 0;
    /// What the last video paid: `RewardAmount` when watched to the end, else 0.
    virtual int CurrentRewardAmount() const = 0;
    /// True only when an interstitial was shown.
    virtual bool ShowInterstitial(AdShowType type) = 0;
    virtual int InterstitialCount() const = 0;
    virtual void SetInterstitialCount(int count) = 0;
    virtual int InterstitialDuration() const = 0;  // s
    virtual void SetInterstitialDuration(int seconds) = 0;
    virtual void SetInterstitialZoneId(std::string id) = 0;
    virtual void Init() = 0;
};

}  // namespace dustline
