// The garage hub over the garage stage, on one owned car and a coin balance; no scenarios.

#include "driving/effects/CarEffects.h"
#include "frame/level/LevelModel.h"
#include "frame/messages/IMessageModel.h"
#include "frame/reward/RewardModel.h"
#include "frame/scenes/SceneModel.h"
#include "scenarios/harness/ScreenTestScene.h"
#include "services/test_doubles/TestServices.h"

namespace dustline {

/// 2563 coins and car 1 with its upgrades at 0, 1, 2 and 3; the garage stage's own start-up then shows the hub with
/// the loading indicator over it and announces the car, which no one builds here.
class InitGarageTestCommand final : public Command {
    Inject<IPlayerModel> playerModel{this};
    Inject<IVehicleModel> vehicleModel{this};
    Inject<ISceneModel> sceneModel{this};

    void Execute() override {
        playerModel->CashIn(2563);
        OwnCarOne(*playerModel, *vehicleModel, 0, 1, 2, 3);
        sceneModel->LoadScene("Garage", SceneLayer::Middle);
    }
};

class GarageTestContext final : public ScreenTestContext {
public:
    using ScreenTestContext::ScreenTestContext;

protected:
    void MapScene() override {
        RelayAll<GameEvent>();
        RelayAll<ScreenEvent>();  // the stage's start-up changes the screen
        BindShared<ISceneModel, SceneModel>();
        BindShared<IMessageModel, MessageModel>();
        BindShared<ILevelModel, LevelModel>();
        BindShared<IRewardModel, RewardModel>();
        BindShared<INetConnectionService, TestNetConnectionService>();
        MediateGarageHub();
        On<InitGarageTestCommand>(ContextEvent::Start).InSequence();
    }
};

class GarageTestBootstrap final : public ScreenTestBootstrap<GarageTestContext> {};
const Registered<GarageTestBootstrap> kGarageTestBootstrap;

}  // namespace dustline
