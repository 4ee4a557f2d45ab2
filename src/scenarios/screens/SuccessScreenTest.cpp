// The success screen alone, on a made-up finished run: one, two and three stars, the rating offer, no bonus, and
// the last level.

#include <algorithm>

#include "frame/level/LevelModel.h"
#include "frame/player/LevelResultVo.h"
#include "scenarios/harness/ScreenTestScene.h"
#include "screens/panels/PanelMediators.h"
#include "screens/panels/PanelViews.h"
#include "screens/panels/RateUsPanel.h"
#include "screens/success/SuccessScreen.h"
#include "services/social/NativeShareService.h"

namespace dustline {

/// A finished run; level 0 stands for the last level of the list.
struct FinishedRun {
    int level;
    int stars;
    int bonus;
};

class SuccessScenario : public ScreenScenario {
    Inject<ILevelModel> levelModel{this};

protected:
    virtual FinishedRun Run() const = 0;

    GameElement Prepare() final {
        const FinishedRun run = Run();
        levelModel->LoadData("LevelData");
        const int count = static_cast<int>(levelModel->GetLevelList().size());
        // A list shorter than the scenario's level lends the data of its last level but one, so that only the last
        // level's scenario ends the game; the record keeps the number, which decides the rating offer.
        const int level = run.level == 0 ? count : run.level;
        levelModel->SetCurrentLevelIndex(run.level == 0 ? count : std::min(level, std::max(count - 1, 1)));
        auto result = std::make_shared<LevelResultVo>(level);
        result->BonusCoin = run.bonus;
        result->CollectedCoin = 12;
        result->ElapsedTime = 23.457f;
        result->RewardedCoin = 542;
        result->StarCount = run.stars;
        result->TotalCoin = result->RewardedCoin + run.bonus;
        gameModel->SetLastResult(std::move(result));
        return GameElement::SuccessScreen;
    }
};

class InitSuccessScreenTestCommand final : public SuccessScenario {
    FinishedRun Run() const override { return {4, 1, 120}; }
};
class TwoStarCommand final : public SuccessScenario {
    FinishedRun Run() const override { return {51, 2, 120}; }
};
class ThreeStarCommand final : public SuccessScenario {
    FinishedRun Run() const override { return {33, 3, 120}; }
};
/// A level whose number is a multiple of the rating offer's interval.
class RateUsAdviceCommand final : public SuccessScenario {
    FinishedRun Run() const override { return {15, 3, 120}; }
};
class NoBonusCommand final : public SuccessScenario {
    FinishedRun Run() const override { return {9, 2, 0}; }
};
class GameOverCommand final : public SuccessScenario {
    FinishedRun Run() const override { return {0, 1, 120}; }
};

class SuccessScreenTestContext final : public ScreenTestContext {
public:
    using ScreenTestContext::ScreenTestContext;

protected:
    void MapScene() override {
        BindShared<ILevelModel, LevelModel>();
        BindShared<IShareService, NativeShareService>();
        Mediate<SuccessScreenView, SuccessScreenMediator>();
        Mediate<RateUsPanelView, RateUsPanelMediator>();
        // The game-over alert after the last level, so that it shows its texts and its button closes it.
        Mediate<AlertPanelView, AlertPanelMediator>();
        StartWith<InitSuccessScreenTestCommand>();
        On<TwoStarCommand>("2");
        On<ThreeStarCommand>("3");
        On<RateUsAdviceCommand>("4");
        On<NoBonusCommand>("5");
        On<GameOverCommand>("6");
    }
};

class SuccessScreenTestBootstrap final : public ScreenTestBootstrap<SuccessScreenTestContext> {};
const Registered<SuccessScreenTestBootstrap> kSuccessScreenTestBootstrap;

}  // namespace dustline
