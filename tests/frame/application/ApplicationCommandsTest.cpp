#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "frame/config/GameConfig.h"
#include "frame/contexts/MainSceneTest.h"
#include "frame/events/GameEvent.h"
#include "frame/player/IPlayerModel.h"
#include "frame/screen/IScreenModel.h"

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
    screens.OnCancel()();
    RunFrames(1);
    EXPECT_FALSE(Application::QuitRequested());
    screens.OnConfirm()();
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(ApplicationCommandsTest, ARestartResetsTheRecordInMemoryOnly) {
    ASSERT_TRUE(Launch());
    IPlayerModel& player = Get<IPlayerModel>();
    player.SetCoin(900);
    player.SetLastLevelIndex(6);
    Main().GetDispatcher().Dispatch(GameEvent::SaveGame);
    Main().GetDispatcher().Dispatch(GameEvent::Restart);
    EXPECT_TRUE(TakeError("Already connected."));
    EXPECT_EQ(player.Coin(), GameConfig::Get().InitCoinAmount);
    EXPECT_EQ(player.LastLevelIndex(), 1);
    RunFrames(1);

    Relaunch();
    ASSERT_TRUE(Launch());
    EXPECT_EQ(Get<IPlayerModel>().Coin(), 900) << "the reset record was never saved";
}

}  // namespace
}  // namespace dustline
