// Single panels of the shop and the rewards: a car purchase, the rating question, a reward notice and a video offer.

#include "engine/core/Log.h"
#include "engine/localisation/Localisation.h"
#include "scenarios/harness/ScreenTestScene.h"
#include "screens/panels/PanelMediators.h"
#include "screens/panels/PanelViews.h"
#include "screens/panels/RateUsPanel.h"

namespace dustline {

/// The catalogue's current car for a fixed 1000 coins.
class InitPurchaseScreenTestCommand final : public ScreenScenario {
    // The base class takes the returned element as the screen to show, so everything the panel
    // displays goes into screenModel before the return.
    GameElement Prepare() override {
        screenModel->SetTitle(CurrentCarTitle());
        // The same text key that the car shop asks its purchase question with.
        screenModel->SetDescription(Localisation::Text("Sure"));
        // A fixed label, not the price of the car in the title; the shop formats the car's own
        // price here.
        screenModel->SetButtonLabel("1000");
        // Both answers write a log line only, so no coins leave the balance and no car is added.
        screenModel->SetOnConfirm(LogLine("Buy."));
        screenModel->SetOnCancel(LogLine("Cancel."));
        return GameElement::PurchasePanel;
    }
};

class InitRateUsScreenTestCommand final : public ScreenScenario {
    // No text or callback is put into screenModel, unlike in the other scenarios here.
    GameElement Prepare() override { return GameElement::RateUsPanel; }
};

/// 150 coins received.
class InitRewardScreenTestCommand final : public ScreenScenario {
    GameElement Prepare() override {
        // The amount is passed as ready text in the description; no title is set.
        screenModel->SetDescription("150");
        // A notice has a single answer, so no cancel callback is given.
        screenModel->SetOnConfirm(LogLine("ok"));
        return GameElement::RewardPanel;
    }
};

/// Confirm logs; cancel does nothing at all.
class InitWatchAdScreenTestCommand final : public ScreenScenario {
    GameElement Prepare() override {
        // Clearing comes first: after SetOnConfirm it would take the new confirm callback away
        // too. It also drops a cancel callback left by an earlier panel.
        screenModel->ClearCallbacks();
        screenModel->SetOnConfirm(OnConfirm);
        return GameElement::WatchAdPanel;
    }

    // Static, so it can be handed over as a plain function that holds no pointer to the command.
    static void OnConfirm() { Log::Info("show rewarded ad"); }
};

class PurchaseScreenTestContext final : public ScreenTestContext {
public:
    using ScreenTestContext::ScreenTestContext;

protected:
    void MapScene() override {
        // ConfirmPanelMediator is not tied to one view: the purchase panel and the video offer
        // share it, and what the answers do comes from the callbacks in screenModel.
        Mediate<PurchasePanelView, ConfirmPanelMediator>();
        StartWith<InitPurchaseScreenTestCommand>();
    }
};

class RateUsScreenTestContext final : public ScreenTestContext {
public:
    using ScreenTestContext::ScreenTestContext;

protected:
    void MapScene() override {
        // The rating panel has a mediator of its own, where the other three panels use the general
        // confirm and alert ones.
        Mediate<RateUsPanelView, RateUsPanelMediator>();
        StartWith<InitRateUsScreenTestCommand>();
    }
};

class RewardScreenTestContext final : public ScreenTestContext {
public:
    using ScreenTestContext::ScreenTestContext;

protected:
    void MapScene() override {
        // The alert mediator fits here because the scenario sets only a confirm callback.
        Mediate<RewardPanelView, AlertPanelMediator>();
        StartWith<InitRewardScreenTestCommand>();
    }
};

class WatchAdScreenTestContext final : public ScreenTestContext {
public:
    using ScreenTestContext::ScreenTestContext;

protected:
    void MapScene() override {
        // The confirm mediator again, though this scenario leaves cancel empty.
        Mediate<WatchAdPanelView, ConfirmPanelMediator>();
        StartWith<InitWatchAdScreenTestCommand>();
    }
};

// The bootstraps differ only in the context they name. A further panel needs the same set: a
// scenario, a context that starts with it, a bootstrap and a registered constant.
class PurchaseScreenTestBootstrap final : public ScreenTestBootstrap<PurchaseScreenTestContext> {};
class RateUsScreenTestBootstrap final : public ScreenTestBootstrap<RateUsScreenTestContext> {};
class RewardScreenTestBootstrap final : public ScreenTestBootstrap<RewardScreenTestContext> {};
class WatchAdScreenTestBootstrap final : public ScreenTestBootstrap<WatchAdScreenTestContext> {};
const Registered<PurchaseScreenTestBootstrap> kPurchaseScreenTestBootstrap;
const Registered<RateUsScreenTestBootstrap> kRateUsScreenTestBootstrap;
const Registered<RewardScreenTestBootstrap> kRewardScreenTestBootstrap;
const Registered<WatchAdScreenTestBootstrap> kWatchAdScreenTestBootstrap;

}  // namespace dustline
