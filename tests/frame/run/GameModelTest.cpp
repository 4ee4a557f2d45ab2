/*
 * Checks what a reset of the run model clears and what it leaves: the result, time, state and last
 * checkpoint start afresh, while the checkpoint's time, use flag and price and the fail type
 * survive.
 */
#include "frame/run/GameModel.h"

#include <gtest/gtest.h>

#include "frame/player/LevelResultVo.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

class GameModelTest : public EngineTest {};

TEST_F(GameModelTest, AResetStartsARunOfThatLevelAndKeepsTheCheckpointState) {
    GameModel model;
    SceneObject& marker = SceneObject::Create("Checkpoint");
    model.SetLastCheckPoint(marker.GetTransform());
    model.SetCurrentTime(12);
    model.SetCheckPointTime(7);
    model.SetIsCheckPointUsed(true);
    model.SetCheckPointPrice(100);
    model.SetFailType(FailType::Exploded);
    model.Reset(3);
    ASSERT_NE(model.LastResult(), nullptr);
    EXPECT_EQ(model.LastResult()->Index, 3);
    EXPECT_EQ(model.LastResult()->StarCount, 1);
    // The marker object still lives, so the reference is empty because of the reset.
    EXPECT_FALSE(model.LastCheckPoint());
    EXPECT_EQ(model.CurrentTime(), 0);
    EXPECT_EQ(model.State(), GameState::Playing);
    EXPECT_EQ(model.CheckPointTime(), 7);
    EXPECT_TRUE(model.IsCheckPointUsed());
    EXPECT_EQ(model.CheckPointPrice(), 100);
    EXPECT_EQ(model.GetFailType(), FailType::Exploded);

    // A reset to level 0 yields a result for level 1.
    model.Reset(0);
    EXPECT_EQ(model.LastResult()->Index, 1);
}

}  // namespace
}  // namespace dustline
