/*
 * Holds in-memory versions of the ad, connectivity and social interfaces. The ad and connectivity
 * ones only keep values to be read back. The social, achievement and leaderboard ones also
 * dispatch events, so they derive from `Injectable` and need their `Dispatcher` injected before
 * `Login`, `Logout` or `Load` is called. Both lists stay empty until the first `Load`.
 */
#pragma once

#include <string>
#include <vector>

#include "mvc/Dispatcher.h"
#include "mvc/Injection.h"
#include "services/ad_service/IAdService.h"
#include "services/connectivity/INetConnectionService.h"
#include "services/in_house_ad/IInHouseAdService.h"
#include "services/social/SocialContracts.h"

// Stand-ins that answer at once, without network, adverts or storage, for scenes that show one screen alone.
namespace dustline {

// Refuses every video and interstitial, so a caller takes its no-advert path. The rest is plain
// storage, with public fields that a test can set or inspect directly.
class TestAdService final : public IAdService {
public:
    bool ShowRewardBasedVideo(AdShowType) override { return false; }
    int RewardedDuration() const override { return rewardedDuration; }
    void SetRewardedDuration(int seconds) override { rewardedDuration = seconds; }
    int RewardedCount() const override { return rewardedCount; }
    void SetRewardedCount(int count) override { rewardedCount = count; }
    void SetRewardedZoneId(std::string id) override { rewardedZoneId = std::move(id); }
    int RewardAmount() const override { return rewardAmount; }
    void SetRewardAmount(int amount) override { rewardAmount = amount; }
    int CurrentRewardAmount() const override { return currentRewardAmount; }
    bool ShowInterstitial(AdShowType) override { return false; }
    int InterstitialCount() const override { return interstitialCount; }
    void SetInterstitialCount(int count) override { interstitialCount = count; }
    int InterstitialDuration() const override { return interstitialDuration; }
    void SetInterstitialDuration(int seconds) override { interstitialDuration = seconds; }
    void SetInterstitialZoneId(std::string id) override { interstitialZoneId = std::move(id); }
    void Init() override {}

    // `currentRewardAmount` has a getter but no setter in the class, so a value other than 0 has
    // to be written to the field itself.
    int rewardedDuration = 0, rewardedCount = 0, rewardAmount = 0, currentRewardAmount = 0;
    int interstitialCount = 0, interstitialDuration = 0;
    std::string rewardedZoneId, interstitialZoneId;
};

// Remembers the show style and nothing else; `Init` and `Show` do nothing.
class TestInHouseAdService final : public IInHouseAdService {
public:
    void Init(const std::string&) override {}
    void Show() override {}
    InHouseAdShowStyle Style() const override { return style_; }
    void SetStyle(InHouseAdShowStyle style) override { style_ = style; }

private:
    InHouseAdShowStyle style_ = InHouseAdShowStyle::InOrder;
};

/// Reachable from `Init` on, unless a test writes another status; sends no events.
class TestNetConnectionService final : public INetConnectionService {
public:
    // The flag is ignored: `auto_` changes only through `SetAuto`.
    void Init(bool) override { status_ = NetConnectionStatus::Reachable; }
    // Leaves the status alone, so one written with `SetStatus` survives a check; a later `Init`
    // overwrites it.
    void Check() override {}
    bool Auto() const override { return auto_; }
    void SetAuto(bool automatic) override { auto_ = automatic; }
    bool Available() const override { return status_ == NetConnectionStatus::Reachable; }
    NetConnectionStatus Status() const override { return status_; }
    void SetStatus(NetConnectionStatus status) { status_ = status; }

private:
    bool auto_ = false;
    // Not `Reachable` yet, so `Available` is false until `Init` or `SetStatus` changes it.
    NetConnectionStatus status_ = NetConnectionStatus::WaitForSignal;
};

/// Signs in and out at once, and says so on the context's dispatcher.
class TestSocialService final : public ISocialService, public Injectable {
public:
    void Login() override;
    bool Connected() const override { return connected_; }
    // Changes the state silently, where `Login` and `Logout` also dispatch two events each.
    void SetConnected(bool connected) { connected_ = connected; }
    void Logout() override;

private:
    Inject<Dispatcher> dispatcher{this};
    bool connected_ = false;
};

/// Nine rows of three sample achievements.
class TestAchievementsService final : public IAcvievementsService, public Injectable {
public:
    void Load() override;
    // Refers to the member itself, so a later `Load` changes what a held reference shows and
    // invalidates iterators into it.
    const std::vector<AcvievementVo>& List() const override { return list_; }

private:
    Inject<Dispatcher> dispatcher{this};
    std::vector<AcvievementVo> list_;
};

/// Two sample rows, for either scope.
class TestLeaderboardService final : public ILeaderboardService, public Injectable {
public:
    void Load(LeaderboardType type) override;
    const std::vector<LeaderboardVo>& List() const override { return list_; }

private:
    Inject<Dispatcher> dispatcher{this};
    std::vector<LeaderboardVo> list_;
};

}  // namespace dustline
