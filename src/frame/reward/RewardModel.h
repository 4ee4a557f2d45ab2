#pragma once

#include <string>

#include "frame/reward/IRewardModel.h"
#include "mvc/ContextRoot.h"
#include "mvc/Dispatcher.h"
#include "mvc/Injection.h"

namespace dustline {

/// The daily-reward screen's events: its view raises Like, Follow, Download and Close, the model TimeReady after each
/// claim; GetReward is the day buttons' own.
enum class DailyRewardScreenEvent { Like, Follow, Download, GetReward, TimeReady, Close };

class RewardModel final : public IRewardModel, public Injectable {
public:
    /// Where the network time comes from when the deployment names no "timeUrl": the built-in host.
    static constexpr const char* kLocalTimeUrl = "local://time";

    const std::shared_ptr<RewardUserData>& UserData() const override { return userData_; }
    void SetUserData(std::shared_ptr<RewardUserData> data) override { userData_ = std::move(data); }
    const dustline::RewardData& RewardData() const override { return rewardData_; }
    void SetRewardData(dustline::RewardData data) override { rewardData_ = std::move(data); }
    bool IsReady() const override;
    bool IsCancel() const override;
    int CurrentTime() const override { return currentTime_; }
    int RemainingTime() const override;
    void GetReward(int day) override;
    void RecordSession() override;
    void Reset() override;
    void Cancel() override;
    void LoadData() override;

    /// The time service's address.
    static std::string Url();

private:
    Inject<ContextRoot> root_{this};
    Inject<Dispatcher> dispatcher_{this};
    std::shared_ptr<RewardUserData> userData_;
    dustline::RewardData rewardData_;
    int currentTime_ = 0;  // Unix seconds
    bool inited_ = false;
    bool asking_ = false;

    Routine FetchTime();
    Routine Tick();
};

}  // namespace dustline
