// The garage hub and its shop tabs alone, on one owned car and a coin balance, with the real reward model and its
// network clock.

#include "frame/events/GameEvent.h"
#include "frame/level/LevelModel.h"
#include "frame/messages/IMessageModel.h"
#include "frame/player/VehicleStateVo.h"
#include "frame/reward/RewardModel.h"
#include "frame/scenes/SceneModel.h"
#include "frame/vehicle/VehicleVo.h"
#include "scenarios/harness/ScreenTestScene.h"
#include "scenarios/screens/DailyRewardScreenTest.h"
#include "services/connectivity/NetConnectionService.h"

namespace dustline {

/// 2563 coins more and car 1 with its upgrades at 0, 1, 2 and 3, after the reward model has been prepared.
class GarageScenario : public ScreenScenario {
protected:
    Inject<IRewardModel> rewardModel{this};

    virtual void Reward() = 0;

    GameElement Prepare() final {
        playerModel->CashIn(2563);
        vehicleModel->LoadData("CarData");
        Reward();
        OwnCarOne(0, 1, 2, 3);
        return GameElement::GarageScreen;
    }
};

/// The first day's gift claimed.
class GiftCounterTestCommand final : public GarageScenario {
    void Reward() override { rewardModel->GetReward(0); }
};

/// A fresh streak, the network's time asked for again.
class InitGarageScreenTestCommand final : public GarageScenario {
    void Reward() override {
        rewardModel->LoadData();
        rewardModel->Reset();
        rewardModel->RecordSession();
    }
};

class AddCoinCommand final : public Command {
    Inject<IPlayerModel> playerModel{this};

    void Execute() override { playerModel->CashIn(500); }
};

/// The catalogue's current car owned anew, every upgrade at level 0.
class CarBoughtCommand final : public Command {
    Inject<IPlayerModel> playerModel{this};
    Inject<IVehicleModel> vehicleModel{this};

    void Execute() override {
        if (!vehicleModel->CurrentVehicle()) return;
        playerModel->AddVehicle(std::make_shared<VehicleStateVo>(vehicleModel->CurrentVehicle()->Id));
        Dispatch(GameEvent::VehicleChanged);
    }
};

class GarageScreenTestContext final : public ScreenTestContext {
public:
    using ScreenTestContext::ScreenTestContext;

protected:
    void MapScene() override {
        BindShared<IMessageModel, MessageModel>();
        BindShared<ISceneModel, SceneModel>();
        BindShared<IRewardModel, RewardModel>();
        BindShared<INetConnectionService, NetConnectionService>();
        BindShared<ILevelModel, LevelModel>();
        MediateGarageHub();
        On<AddKeyboardListener, InitDailyRewardScreenTestCommand>(ContextEvent::Start).InSequence();
        On<GiftCounterTestCommand>(kRewardModelReady);
        On<InitGarageScreenTestCommand>("1");
        On<GiftCounterTestCommand>("2");
        On<AddCoinCommand>("3");
        On<CarBoughtCommand>("4");
    }
};

class GarageScreenTestBootstrap final : public ScreenTestBootstrap<GarageScreenTestContext> {};
const Registered<GarageScreenTestBootstrap> kGarageScreenTestBootstrap;

}  // namespace dustline
