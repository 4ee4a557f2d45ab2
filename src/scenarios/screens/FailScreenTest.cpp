// The fail screen alone: a failed run of car 1, with each reason, and a player who keeps failing.

#include "frame/level/LevelModel.h"
#include "scenarios/harness/ScreenTestScene.h"
#include "screens/fail/FailScreen.h"
#include "screens/panels/PanelMediators.h"
#include "screens/panels/PanelViews.h"

namespace dustline {

/// One failed run: why, whether the upgrade advice is due again, and car 1's upgrade levels.
struct FailedRun {
    FailType reason;
    // True clears the mark that advice was given; false leaves the mark as an earlier run left it
    // and does not set it.
    bool adviseAgain;
    // False does not reset the count: once a run has set it to five, nothing in these scenarios
    // lowers it again, so the order in which keys are pressed can matter.
    bool oftenFailed;  // the player has failed five times
    int engine, brakes, tires, fuelTank;
};

class FailScenario : public ScreenScenario {
protected:
    virtual FailedRun Run() const = 0;

    // Final, so that a scenario can vary only the data from Run(): the models are filled from it
    // before the fail screen is returned.
    GameElement Prepare() final {
        const FailedRun run = Run();
        gameModel->SetFailType(run.reason);
        if (run.adviseAgain) gameModel->SetAdvicedOnce(false);
        if (run.oftenFailed) playerModel->SetFailCount(5);
        OwnCarOne(run.engine, run.brakes, run.tires, run.fuelTank);
        return GameElement::FailScreen;
    }
};

class InitFailScreenTestCommand final : public FailScenario {
    // The values follow FailedRun's field order: no new advice, not often failed, then engine 0,
    // brakes 1, tires 2 and fuel tank 3.
    FailedRun Run() const override { return {FailType::Stuck, false, false, 0, 1, 2, 3}; }
};
class ExplodedTestCommand final : public FailScenario {
    FailedRun Run() const override { return {FailType::Exploded, false, false, 0, 1, 2, 3}; }
};
class OutOfGasTestCommand final : public FailScenario {
    FailedRun Run() const override { return {FailType::Fuel, false, false, 0, 1, 2, 3}; }
};
// Five failures, but the advice mark is left alone; the upgrade advice run below differs only in
// clearing it.
class AdviceOnceTestCommand final : public FailScenario {
    FailedRun Run() const override { return {FailType::Stuck, false, true, 0, 1, 2, 3}; }
};
class UpgradeAdviceTestCommand final : public FailScenario {
    FailedRun Run() const override { return {FailType::Stuck, true, true, 0, 1, 2, 3}; }
};
// Differs from the upgrade advice run only in the car's levels: all four at 3 instead of 0, 1, 2
// and 3.
class CarAdviceTestCommand final : public FailScenario {
    FailedRun Run() const override { return {FailType::Stuck, true, true, 3, 3, 3, 3}; }
};

class FailScreenTestContext final : public ScreenTestContext {
public:
    using ScreenTestContext::ScreenTestContext;

protected:
    void MapScene() override {
        BindShared<ILevelModel, LevelModel>();
        Mediate<FailScreenView, FailScreenMediator>();
        Mediate<ConfirmPanelView, ConfirmPanelMediator>();
        StartWith<InitFailScreenTestCommand>();
        On<ExplodedTestCommand>("2");
        On<OutOfGasTestCommand>("3");
        On<AdviceOnceTestCommand>("4");
        On<UpgradeAdviceTestCommand>("5");
        On<CarAdviceTestCommand>("6");
    }
};

class FailScreenTestBootstrap final : public ScreenTestBootstrap<FailScreenTestContext> {};
const Registered<FailScreenTestBootstrap> kFailScreenTestBootstrap;

}  // namespace dustline
