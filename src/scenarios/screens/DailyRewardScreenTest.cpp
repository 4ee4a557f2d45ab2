// The daily reward screen alone, on a fresh streak and the network's clock.

#include "scenarios/screens/DailyRewardScreenTest.h"

#include "frame/events/GameEvent.h"
#include "frame/reward/RewardModel.h"
#include "scenarios/harness/ScreenTestScene.h"
#include "screens/daily_reward/DailyRewardScreen.h"
#include "services/connectivity/NetConnectionService.h"

namespace dustline {

void InitDailyRewardScreenTestCommand::Execute() {
    ncService->Init(false);
    rewardModel->LoadData();
    rewardModel->Reset();
    rewardModel->RecordSession();
}

/// The screen on the reward model as it stands: the first day at first, then whatever has been claimed since.
class FirstDayTestCommand final : public ScreenScenario {
    GameElement Prepare() override { return GameElement::DailyRewardScreen; }
};

class PassADayCommand final : public ScreenScenario {
    GameElement Prepare() override { return GameElement::DailyRewardScreen; }
};

class DailyRewardScreenTestContext final : public ScreenTestContext {
public:
    using ScreenTestContext::ScreenTestContext;

protected:
    void MapScene() override {
        BindShared<IRewardModel, RewardModel>();
        BindShared<INetConnectionService, NetConnectionService>();
        Mediate<DailyRewardScreenView, DailyRewardScreenMediator>();
        Mediate<DailyRewardButtonView, DailyRewardButtonMediator>();
        On<AddKeyboardListener, InitDailyRewardScreenTestCommand>(ContextEvent::Start).InSequence();
        On<FirstDayTestCommand>(kRewardModelReady);
        On<FirstDayTestCommand>("1");
        On<PassADayCommand>("2");
    }
};

class DailyRewardScreenTestBootstrap final : public ScreenTestBootstrap<DailyRewardScreenTestContext> {};
const Registered<DailyRewardScreenTestBootstrap> kDailyRewardScreenTestBootstrap;

}  // namespace dustline
