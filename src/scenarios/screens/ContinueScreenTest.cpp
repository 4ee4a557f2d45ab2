// The offer to go on from the checkpoint alone: a price the player can pay, no connection, too few coins.

#include "frame/player/VehicleStateVo.h"
#include "scenarios/harness/ScreenTestScene.h"
#include "screens/continue_panel/ContinuePanel.h"
#include "services/test_doubles/TestServices.h"

namespace dustline {

class ContinueScenario : public ScreenScenario {
protected:
    Inject<INetConnectionService> netConnectionService{this};

    /// The balance and the checkpoint's price, with the run 15.568 s old.
    void Offer(int coins, int price) {
        playerModel->SetCoin(coins);
        gameModel->SetCurrentTime(15.568f);
        gameModel->SetCheckPointPrice(price);
    }
};

class InitContinueScreenTestCommand final : public ContinueScenario {
    GameElement Prepare() override {
        Offer(60, 54);
        vehicleModel->LoadData("CarData");
        playerModel->AddVehicle(std::make_shared<VehicleStateVo>(1));
        playerModel->SetSelectedCarId(1);
        netConnectionService->Init(false);
        return GameElement::ContinuePanel;
    }
};

/// The same offer while the network cannot be reached.
class NoConnectionCommand final : public ContinueScenario {
    GameElement Prepare() override {
        Offer(60, 54);
        if (auto* probe = dynamic_cast<TestNetConnectionService*>(&*netConnectionService)) {
            probe->SetStatus(NetConnectionStatus::NotReachable);
        }
        return GameElement::ContinuePanel;
    }
};

class NotEnoughCashCommand final : public ContinueScenario {
    GameElement Prepare() override {
        Offer(0, 124);
        netConnectionService->Init(false);
        return GameElement::ContinuePanel;
    }
};

class ContinueScreenTestContext final : public ScreenTestContext {
public:
    using ScreenTestContext::ScreenTestContext;

protected:
    void MapScene() override {
        BindShared<INetConnectionService, TestNetConnectionService>();
        Mediate<ContinuePanelView, ContinuePanelMediator>();
        StartWith<InitContinueScreenTestCommand>();
        On<NoConnectionCommand>("2");
        On<NotEnoughCashCommand>("3");
    }
};

class ContinueScreenTestBootstrap final : public ScreenTestBootstrap<ContinueScreenTestContext> {};
const Registered<ContinueScreenTestBootstrap> kContinueScreenTestBootstrap;

}  // namespace dustline
