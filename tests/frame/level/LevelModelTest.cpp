/*
 * Feeds CSV text to ParseLevelList and checks the LevelVo objects that come out, then checks how
 * LevelModel picks one of them by a one-based index. The first three tests write their rows inline
 * and need no file; the last one runs on EngineTest and loads a named list through LoadData.
 */
#include "frame/level/LevelModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace dustline {
namespace {

using testing::HasSubstr;

constexpr std::string_view kHeader = "Id,Bundle,Best,Good,Environment,Success,Coins,Bonus,CheckPoints\n";

LevelList Parse(std::string_view rows) {
    LevelList list;
    ParseLevelList(std::string(kHeader) + std::string(rows), "Data/LevelData.csv", list);
    return list;
}

TEST(LevelListTest, ARowBecomesALevelAndEmptyLinesOrFirstCellsAreSkipped) {
    // Holds the odd shapes together: a CRLF ending, an empty line, a row with an empty first cell,
    // a quoted number and a last row without a line break.
    const LevelList list = Parse("1,1,25.5,40,desert,50,20,10,1\r\n\n,9,9,9,x,9,9,9,9\n2,2,\"30\",45,hill,60,12,5,0");
    ASSERT_EQ(list.size(), 2u);
    const LevelVo& first = *list[0];
    EXPECT_EQ(first.Id, 1);
    EXPECT_EQ(first.Bundle, "level1");
    EXPECT_EQ(first.BestTime, 25.5f);
    EXPECT_EQ(first.GoodTime, 40);
    EXPECT_EQ(first.Enviroment, "desert");
    EXPECT_EQ(first.SuccessCoinCount, 50);
    EXPECT_EQ(first.CollectableCoinCount, 20);
    EXPECT_EQ(first.PerfectBonusCoinCount, 10);
    EXPECT_EQ(first.CheckPointCount, 1);
    EXPECT_EQ(list[1]->BestTime, 30);
    // The good time comes before the best time here, the reverse of the columns.
    EXPECT_EQ(first.ToString(), "1 -nlevel1 -s2 40 -s3 25.5");
}

TEST(LevelListTest, ABadLineRaisesAnErrorThatNamesItAndKeepsTheLevelsBefore) {
    struct Case {
        const char* rows;
        const char* message;
    };
    const Case cases[] = {
        // A decimal comma splits the cell, so every later column moves along and "desert" is read as a count.
        {"1,1,25.5,40,desert,50,20,10,1\n2,1,25,5,40,desert,50,20,10,1\n3,1,2,2,x,1,1,1,1",
         "line 3: the success coin count \"desert\""},
        {"1,1,25.5,40,desert,50,20,10,1\n2,1,25.5,40,desert,50\n", "line 3: a level needs 9 cells"},
        {"1,1,25.5,40,desert,50,20,10,1\nx,1,25.5,40,desert,50,20,10,1\n", "line 3: the id \"x\""},
    };
    for (const Case& c : cases) {
        // ParseLevelList fills the caller's list as it goes, so the level read before the throw is
        // still there to count.
        LevelList list;
        try {
            ParseLevelList(std::string(kHeader) + c.rows, "Data/LevelData.csv", list);
            ADD_FAILURE() << c.rows;
        } catch (const std::exception& error) {
            EXPECT_THAT(error.what(), HasSubstr("Data/LevelData.csv"));
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
        EXPECT_EQ(list.size(), 1u) << c.rows;
    }
}

TEST(LevelModelTest, TheIndexStartsAtOneAndKeepsTheLastLevelBeyondTheList) {
    LevelModel model;
    model.SetLevelList(Parse("1,1,25,40,a,1,1,1,0\n2,2,25,40,b,1,1,1,0\n"));
    EXPECT_EQ(model.CurrentLevel(), nullptr);
    for (int index : {0, -4}) {
        // Index 2 is set first, so that a result of 1 shows the index being raised to 1 and not
        // merely left alone.
        model.SetCurrentLevelIndex(2);
        model.SetCurrentLevelIndex(index);
        EXPECT_EQ(model.CurrentLevelIndex(), 1);
        EXPECT_EQ(model.CurrentLevel()->Enviroment, "a");
    }
    model.SetCurrentLevelIndex(2);
    model.SetCurrentLevelIndex(5);
    // The index itself is kept at 5; only the lookup stops at the second and last level.
    EXPECT_EQ(model.CurrentLevelIndex(), 5);
    EXPECT_EQ(model.CurrentLevel()->Enviroment, "b");
}

class LevelDataTest : public EngineTest {};

TEST_F(LevelDataTest, TheShippedListLoadsAndAMissingOneLeavesItEmpty) {
    LevelModel model;
    model.LoadData("LevelData");
    ASSERT_GE(model.GetLevelList().size(), 3u);
    for (std::size_t i = 0; i < model.GetLevelList().size(); ++i) {
        const LevelVo& level = *model.GetLevelList()[i];
        EXPECT_EQ(level.Id, static_cast<int>(i) + 1);
        EXPECT_LT(level.BestTime, level.GoodTime) << level.ToString();
        EXPECT_FALSE(level.Enviroment.empty());
    }
    // Loaded over a full list, so it also shows that a failed load drops the levels from before.
    model.LoadData("NoSuchList");
    EXPECT_TRUE(model.GetLevelList().empty());
}

}  // namespace
}  // namespace dustline
