#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "services/ad_service/IAdAdapter.h"

namespace dustline {

class InterstitialAd;
class RewardedVideoAd;

/// The timer and counter that every adapter shares. Written by client callbacks, so atomic.
class AdAdapterBase : public IAdAdapter {
public:
    bool IsInited() const override { return _isInited; }
    bool IsTimeUp() const override;
    int Duration() const override { return _duration; }
    int RemainingTime() const override;
    int Count() const override { return _count; }
    void SetCount(int count) override { _count = count; }
    const std::string& ZoneId() const override { return _zoneId; }
    void SetZoneId(std::string id) override { _zoneId = std::move(id); }

protected:
    /// False when already initialised.
    bool Begin(IAdServiceInternal& service, int durationSeconds);
    void Stamp();
    void Debug(std::string_view prefix, std::string_view text) const;

    IAdServiceInternal* _adservice = nullptr;
    int _duration = 0;
    std::atomic<int> _lastTime{0};  // Unix seconds of the stamp; 0 never
    std::atomic<int> _count{0};
    bool _isInited = false;
    std::string _zoneId;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // client callbacks hold it weakly
};

/// Interstitials through the video-ad client.
class AdMobInterstitial final : public AdAdapterBase {
public:
    ~AdMobInterstitial() override;
    void Init(IAdServiceInternal& service, int durationSeconds) override;
    void Load() override;
    bool Show(bool time) override;
    bool IsLoaded() const override { return _isLoaded; }

private:
    std::shared_ptr<InterstitialAd> _ad;
    std::atomic<bool> _isLoaded{false};
};

/// Rewarded videos through the video-ad client.
class AdMobRewarded final : public AdAdapterBase {
public:
    void Init(IAdServiceInternal& service, int durationSeconds) override;
    void Load() override;
    bool Show(bool time) override;
    bool IsLoaded() const override { return _isLoaded; }

private:
    std::shared_ptr<RewardedVideoAd> _ad;
    std::atomic<bool> _isLoaded{false};
};

/// Rewarded videos through the placement ad client, which loads by itself.
class NimbiRewarded final : public AdAdapterBase {
public:
    void Init(IAdServiceInternal& service, int durationSeconds) override;
    void Load() override {}
    bool Show(bool time) override;
    bool IsLoaded() const override;
};

}  // namespace dustline
