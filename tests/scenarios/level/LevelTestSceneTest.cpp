#include <gtest/gtest.h>

#include "engine/scene/Scenes.h"
#include "frame/player/IPlayerModel.h"
#include "frame/player/SettingsVo.h"
#include "frame/run/IGameModel.h"
#include "frame/screen/IScreenModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "frame/vehicle/VehicleVo.h"
#include "mvc/Context.h"
#include "mvc/ContextRoot.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

class LevelTestSceneTest : public EngineTest {};

TEST_F(LevelTestSceneTest, TheFirstLevelLoadsWithTheFourthCarAndItsRunStarts) {
    Scenes::Load("LevelTest");
    RunFrames(2);
    Injector& models = Scenes::FindComponent<ContextRoot>()->GetContext()->GetInjector();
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

}  // namespace
}  // namespace dustline
