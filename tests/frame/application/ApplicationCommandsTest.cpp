/*
 * Starts the real main scene and checks what the quit and restart commands do to the game's
 * models. Each test launches, sends a GameEvent through the main context's dispatcher and reads
 * the result from injected models. Hear notes later events only, so it has to be called before the
 * dispatch under test.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "frame/config/GameConfig.h"
#include "frame/contexts/MainSceneTest.h"
#include "frame/events/GameEvent.h"
#include "frame/level/ILevelModel.h"
#include "frame/player/IPlayerModel.h"
#include "frame/player/VehicleStateVo.h"
#include "frame/screen/IScreenModel.h"
#include "frame/vehicle/IVehicleModel.h"

namespace dustline {
namespace {

using ApplicationCommandsTest = MainSceneTest;

TEST_F(ApplicationCommandsTest, QuittingAsksFirstAndOnlyTheConfirmationQuits) {
    ASSERT_TRUE(Launch());
    std::vector<ScreenEvent>& panels = Hear({ScreenEvent::OpenPanel});
    Main().GetDispatcher().Dispatch(GameEvent::Quit);
    IScreenModel& screens = Get<IScreenModel>();
    EXPECT_EQ(panels.size(), 1u);
    EXPECT_EQ(screens.PanelName(), PanelName::QuitAppInfo);
    EXPECT_EQ(screens.Title(), "Quit the game");
    EXPECT_EQ(screens.Icon(), "errorIcon");
    // Cancelling is tried first, since a quit already requested by the confirmation would make the
    // check after it meaningless.
    screens.OnCancel()();
    RunFrames(1);
    EXPECT_FALSE(Application::QuitRequested());
    screens.OnConfirm()();
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(ApplicationCommandsTest, ARestartOpensTheGarageOnANewPlayerAndKeepsIt) {
    ASSERT_TRUE(Launch());
    // Coins, level, owned vehicle and selected car are all moved away from a new player's values,
    // so every check after the restart can fail if something is left over.
    IPlayerModel& player = Get<IPlayerModel>();
    player.SetCoin(900);
    player.SetLastLevelIndex(6);
    player.AddVehicle(std::make_shared<VehicleStateVo>(2));
    player.SetSelectedCarId(2);
    Get<IVehicleModel>().SetById(2);
    Get<ILevelModel>().SetCurrentLevelIndex(6);
    Main().GetDispatcher().Dispatch(GameEvent::SaveGame);
    // Listening starts after the launch, which already asked for the garage once, so the count
    // covers the restart alone.
    const std::vector<GameEvent>& heard = Hear({GameEvent::LoadGarage});

    Main().GetDispatcher().Dispatch(GameEvent::Restart);
    EXPECT_EQ(heard.size(), 1u) << "the loading screen does not wait for a second login";
    const int coins = GameConfig::Get().InitCoinAmount;
    EXPECT_EQ(player.Coin(), coins);
    EXPECT_EQ(player.LastLevelIndex(), 1);
    EXPECT_EQ(player.SelectedCarId(), 1);
    EXPECT_EQ(player.GetVehicleById(2), nullptr);
    EXPECT_EQ(Get<IVehicleModel>().CurrentVehicle()->Id, 1) << "the garage shows the new player's car";
    EXPECT_EQ(Get<ILevelModel>().CurrentLevelIndex(), 1);
    RunFrames(1);

    Relaunch();
    ASSERT_TRUE(Launch());
    // The models are fetched again because the earlier references belong to the application that
    // Relaunch ended. Reading the coins now proves they came from the saved record.
    EXPECT_EQ(Get<IPlayerModel>().Coin(), coins) << "the new record was saved";
    EXPECT_EQ(Get<IPlayerModel>().LastLevelIndex(), 1);
}

}  // namespace
}  // namespace dustline
