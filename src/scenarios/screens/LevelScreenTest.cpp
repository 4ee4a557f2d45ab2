// The level map and its level info screen on a made-up history of finished levels: the map scene is loaded as the
// game loads it, and its own start-up opens the level screen.

#include <optional>

#include "engine/core/Random.h"
#include "frame/level/LevelModel.h"
#include "frame/messages/IMessageModel.h"
#include "frame/player/LevelResultVo.h"
#include "frame/scenes/SceneModel.h"
#include "frame/startup/StartupCommands.h"
#include "scenarios/harness/ScreenTestScene.h"
#include "screens/loading/LoadingScreen.h"
#include "screens/map/LevelScreen.h"

namespace dustline {

/// A fresh player with a made-up history: how many levels are finished, whether the newest is to be shown as just
/// unlocked, and which levels are the last one opened and the one shown.
struct History {
    int results;
    std::optional<bool> unlock;
    int last;
    int current;
};

class LevelHistoryScenario : public Command {
    Inject<IPlayerModel> playerModel{this};
    Inject<ILevelModel> levelModel{this};
    Inject<ISceneModel> sceneModel{this};

protected:
    virtual History Story() const = 0;

    void Execute() final {
        const History story = Story();
        Dispatch(ScreenEvent::ChangeScreen, GameElement::LoadingScreen);
        sceneModel->Clear(SceneLayer::Middle);
        playerModel->Reset();
        playerModel->CashIn(2563);
        levelModel->LoadData("LevelData");
        for (int index = 1; index <= story.results; ++index) {
            auto result = std::make_shared<LevelResultVo>(index);
            result->CollectedCoin = 24;
            result->ElapsedTime = 34585;
            result->StarCount = Random::Shared().Range(1, 4);
            result->RewardedCoin = 152;
            result->TotalCoin = 200;
            result->BonusCoin = 0;
            playerModel->AddResult(std::move(result));
        }
        if (story.unlock) levelModel->SetUnlockLevel(*story.unlock);
        playerModel->SetLastLevelIndex(story.last);
        levelModel->SetCurrentLevelIndex(story.current);
        sceneModel->LoadScene("route", SceneLayer::Middle);
    }
};

/// Seventy levels finished, the next one open and shown.
class InitLevelScreenTestCommand final : public LevelHistoryScenario {
    History Story() const override { return {70, std::nullopt, 71, 71}; }
};

/// The same, with the newest level shown as just unlocked.
class NewLevelScreenTestCommand final : public LevelHistoryScenario {
    History Story() const override { return {70, true, 71, 71}; }
};

/// Twenty levels finished, and an earlier one shown.
class PlayedLevelTestCommand final : public LevelHistoryScenario {
    History Story() const override { return {20, false, 21, 10}; }
};

class LevelScreenTestContext final : public ScreenTestContext {
public:
    using ScreenTestContext::ScreenTestContext;

protected:
    void MapScene() override {
        RelayAll<GameEvent>();
        RelayAll<ScreenEvent>();
        BindShared<IMessageModel, MessageModel>();
        BindShared<ILevelModel, LevelModel>();
        BindShared<ISceneModel, SceneModel>();
        Mediate<LevelScreenView, LevelScreenMediator>();
        Mediate<LoadingScreenView, LoadingScreenMediator>();
        On<AddKeyboardListener, LoadShadersCommand, LoadItemsCommand, InitLevelScreenTestCommand>(ContextEvent::Start)
            .InSequence();
        On<InitLevelScreenTestCommand>("1");
        On<NewLevelScreenTestCommand>("2");
        On<PlayedLevelTestCommand>("3");
    }
};

class LevelScreenTestBootstrap final : public ScreenTestBootstrap<LevelScreenTestContext> {};
const Registered<LevelScreenTestBootstrap> kLevelScreenTestBootstrap;

}  // namespace dustline
