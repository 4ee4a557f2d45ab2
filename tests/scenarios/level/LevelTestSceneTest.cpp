/*
 * Tests two ways into a level. The first loads the LevelTest scene and waits for the run to begin
 * on its own; the second builds a small context by hand, dispatches LoadLevel and follows the
 * command's effects. Both reach the models through the injector of the live context, so frames are
 * run before the models are read.
 */
#include "scenarios/level/LevelTest.h"

#include <gtest/gtest.h>

#include "engine/scene/Scenes.h"
#include "frame/events/GameEvent.h"
#include "frame/level/LevelModel.h"
#include "frame/player/IPlayerModel.h"
#include "frame/player/PlayerModel.h"
#include "frame/player/SettingsVo.h"
#include "frame/run/IGameModel.h"
#include "frame/scenes/SceneModel.h"
#include "frame/screen/IScreenModel.h"
#include "frame/screen/ScreenModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "frame/vehicle/VehicleVo.h"
#include "mvc/Context.h"
#include "mvc/ContextRoot.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

class LevelTestSceneTest : public EngineTest {};

// Binds just the models and the one command that the route test needs, so LoadLevel is answered
// here by PrepareRouteForTestCommand.
class PrepareRouteContext final : public Context {
public:
    using Context::Context;

protected:
    void MapBindings() override {
        BindShared<ILevelModel, LevelModel>();
        BindShared<IPlayerModel, PlayerModel>();
        BindShared<ISceneModel, SceneModel>();
        BindShared<IScreenModel, ScreenModel>();  // for the map's own mediators
        On<PrepareRouteForTestCommand>(GameEvent::LoadLevel);
    }
};
class PrepareRouteBootstrap final : public Bootstrap<PrepareRouteContext> {};
const Registered<PrepareRouteBootstrap> kPrepareRouteBootstrap;

TEST_F(LevelTestSceneTest, TheFirstLevelLoadsWithTheFourthCarAndItsRunStarts) {
    Scenes::Load("LevelTest");
    RunFrames(2);
    Injector& models = Scenes::FindComponent<ContextRoot>()->GetContext()->GetInjector();
    // The run takes a while to start, so the HUD is waited for, and the state and the car are
    // checked once it is up.
    ASSERT_TRUE(RunUntil([&] { return models.Get<IScreenModel>().Current() == GameElement::HudScreen; }, 60))
        << "the level scene asks for its car, and the car's arrival starts the run";
    EXPECT_EQ(models.Get<IGameModel>().State(), GameState::Playing);
    const Ref<SceneObject> car = models.Get<IVehicleModel>().Vehicle();
    ASSERT_TRUE(car);
    ASSERT_TRUE(models.Get<IVehicleModel>().CurrentVehicle());
    EXPECT_EQ(models.Get<IVehicleModel>().CurrentVehicle()->Id, 4);
    EXPECT_EQ(models.Get<IPlayerModel>().Coin(), 2000);
    EXPECT_TRUE(models.Get<IPlayerModel>().Settings()->ControlTypeSelected);
}

TEST_F(LevelTestSceneTest, PreparingTheRouteMakesThePlayersNextLevelCurrentAndLoadsTheMap) {
    Build(R"({"name": "Main", "components": {"PrepareRouteBootstrap": {}}})");
    RunFrames(1);
    Context& context = *Context::First();
    Injector& models = context.GetInjector();
    // Set before the dispatch, because the command takes the current level from the player: 3 here
    // must come back as CurrentLevelIndex 3.
    models.Get<IPlayerModel>().SetLastLevelIndex(3);
    GameElement shown = GameElement::None;
    // The listener has to be in place before LoadLevel is dispatched, as the loading screen is
    // asked for during that call, with no frame run in between.
    context.GetDispatcher().AddListener(ScreenEvent::ChangeScreen, Listener(this, [&](const Event& event) {
                                            shown = std::any_cast<GameElement>(event.data);
                                        }));
    context.GetDispatcher().Dispatch(GameEvent::LoadLevel);
    EXPECT_FALSE(models.Get<ILevelModel>().GetLevelList().empty()) << "the level list is read when none is loaded";
    EXPECT_EQ(models.Get<ILevelModel>().CurrentLevelIndex(), 3);
    EXPECT_EQ(shown, GameElement::LoadingScreen);
    // The map arrives after the dispatch has returned, so this check runs frames until the middle
    // layer holds Route.
    EXPECT_TRUE(RunUntil([&] { return models.Get<ISceneModel>().LayerScene(SceneLayer::Middle) == "Route"; }))
        << models.Get<ISceneModel>().LayerScene(SceneLayer::Middle);
}

}  // namespace
}  // namespace dustline
