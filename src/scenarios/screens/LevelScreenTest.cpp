// The level map and its level info screen on a made-up history of finished levels: the map scene is loaded as the
// game loads it, and its own start-up opens the level screen.

#include <algorithm>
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

/// A fresh player who has finished every level but the last: which level to show, and whether the newest is to be
/// shown as just unlocked.
struct History {
    int current;  // 0: the newest level
    std::optional<bool> unlock;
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
        const int count = static_cast<int>(levelModel->GetLevelList().size());
        const int newest = std::max(count, 1);
        for (int index = 1; index < newest; ++index) {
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
        playerModel->SetLastLevelIndex(newest);
        levelModel->SetCurrentLevelIndex(story.current == 0 ? newest : story.current);
        sceneModel->LoadScene("route", SceneLayer::Middle);
    }
};

class InitLevelScreenTestCommand final : public LevelHistoryScenario {
    History Story() const override { return {0, std::nullopt}; }
};

/// The newest level shown as just unlocked.
class NewLevelScreenTestCommand final : public LevelHistoryScenario {
    History Story() const override { return {0, true}; }
};

/// An earlier, finished level shown.
class PlayedLevelTestCommand final : public LevelHistoryScenario {
    History Story() const override { return {1, false}; }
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
