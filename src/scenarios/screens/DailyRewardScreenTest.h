#pragma once

#include "frame/reward/IRewardModel.h"
#include "mvc/Command.h"
#include "services/connectivity/INetConnectionService.h"

namespace dustline {

/// A streak that has not begun, and the network's time asked for; what it opens waits for "RewardModelReady".
class InitDailyRewardScreenTestCommand final : public Command {
public:
    void Execute() override;

private:
    Inject<INetConnectionService> ncService{this};
    Inject<IRewardModel> rewardModel{this};
};

}  // namespace dustline
