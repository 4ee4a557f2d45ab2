#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/TextFormat.h"
#include "frame/contexts/MainSceneTest.h"
#include "frame/level/ILevelModel.h"
#include "frame/player/IPlayerModel.h"
#include "frame/scenes/ISceneModel.h"
#include "support/Scripted.h"

namespace dustline {
namespace {

using LevelStepTest = Scripted<MainSceneTest>;

TEST_F(LevelStepTest, ReportReadsThePlayerAndLevelLoadsAnyLevelOfTheList) {
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(Play("report")) << failure;
    const Json report = Json::Parse(out.str());
    const IPlayerModel& player = Get<IPlayerModel>();
    EXPECT_EQ(report["player"]["Coin"].AsInt(), player.Coin());
    EXPECT_EQ(report["player"]["LastLevelIndex"].AsInt(), 1);
    EXPECT_EQ(report["player"]["SelectedCarId"].AsInt(), player.SelectedCarId());
    EXPECT_TRUE(report["player"]["Results"].Items().empty());
    EXPECT_EQ(report["player"]["Settings"]["CameraMode"].AsText(), "Follow");
    EXPECT_TRUE(report["level"].IsNull()) << "no level is loaded";
    EXPECT_TRUE(report["run"].IsNull());

    const int count = static_cast<int>(Get<ILevelModel>().GetLevelList().size());
    EXPECT_FALSE(Play(fmt::format("level {}", count + 1)));
    EXPECT_TRUE(Contains(failure, fmt::format("there is no level {}: the list holds {}", count + 1, count))) << failure;

    // A locked level loads as well; whether it shows depends on the content at hand.
    Play("level 3");
    EXPECT_EQ(Get<ILevelModel>().CurrentLevelIndex(), 3);
    EXPECT_TRUE(Logged("Loading level 3"));

    // Over a level that shows its HUD, the step waits for the HUD of its own load.
    ASSERT_TRUE(Play("level 2")) << failure;
    EXPECT_TRUE(Logged("Loading level 2"));
    EXPECT_FALSE(Get<ISceneModel>().Busy());
}

}  // namespace
}  // namespace dustline
