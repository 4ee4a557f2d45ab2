/*
 * Checks that a level record written as JSON text reads back unchanged, that the text keeps one
 * exact shape, and that bad numbers, damaged text and unfit names are refused. Sample() supplies a
 * record with awkward values, and ExpectSame() compares the fields both kinds of piece have in
 * common, so what a LevelPieces adds is checked beside it. The tests hold no state between them
 * and need no running engine.
 */
#include "level/record/LevelData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace dustline {
namespace {

LevelData Sample() {
    LevelData record;
    record.levelName = "Level3";
    LevelPieces curve;
    curve.pieceName = "CurveRight_4";
    curve.parentName = "Road";
    curve.parentPosition = {0, 0.5f, 2};
    // 1.1f has no exact binary form and 1e-7f needs an exponent or many decimals, so a writer that
    // rounds to a few digits would fail the exact comparison later.
    curve.pieceLocalPosition = {1.1f, -2.25f, 1e-7f};
    curve.pieceLocalRotation = Normalized(Quat(0.9f, 0.1f, -0.3f, 0.2f));
    curve.localScale = {-1, 1, 1};  // mirrored: the left-hand bend
    curve.isNewPivot = true;
    curve.lightIntensity = 0.85f;
    record.levelPieces.push_back(curve);
    EnvironmentPieces rock;
    rock.pieceName = "Rock2";
    rock.localScale = {3, 3, 3};
    record.environmentPieces.push_back(rock);
    return record;
}

// Compares exactly, without a tolerance: a float that comes back as its nearest neighbour is a
// failure. Taking the environment type lets a LevelPieces pass as well, but its isNewPivot and
// lightIntensity are then not looked at.
void ExpectSame(const EnvironmentPieces& a, const EnvironmentPieces& b) {
    EXPECT_EQ(a.pieceName, b.pieceName);
    EXPECT_EQ(a.parentName, b.parentName);
    EXPECT_EQ(a.parentPosition, b.parentPosition);
    EXPECT_EQ(a.pieceLocalPosition, b.pieceLocalPosition);
    EXPECT_EQ(a.pieceLocalRotation, b.pieceLocalRotation);
    EXPECT_EQ(a.localScale, b.localScale);
}

TEST(LevelRecordTest, JsonReadsBackTheSameFloatsAndFlags) {
    const LevelData record = Sample();
    const LevelData back = ParseLevelData(ToJson(record), "sample");
    EXPECT_EQ(back.levelName, "Level3");
    // ASSERT and not EXPECT, because the indexing below needs an element to be there.
    ASSERT_EQ(back.levelPieces.size(), 1u);
    ASSERT_EQ(back.environmentPieces.size(), 1u);
    ExpectSame(back.levelPieces[0], record.levelPieces[0]);
    EXPECT_TRUE(back.levelPieces[0].isNewPivot);
    EXPECT_EQ(back.levelPieces[0].lightIntensity, 0.85f);
    ExpectSame(back.environmentPieces[0], record.environmentPieces[0]);
}

TEST(LevelRecordTest, WritesCompactTextWithKeysInFieldOrder) {
    LevelData record;
    LevelPieces piece;
    piece.pieceName = "Items";
    record.levelPieces.push_back(piece);
    record.environmentPieces.push_back(EnvironmentPieces());
    const std::string vector0 = R"({"x":0.0,"y":0.0,"z":0.0})";
    // The part both kinds of piece write alike, with the identity rotation and a scale of one as
    // defaults. A level piece appends its two own keys after it, while an environment piece closes
    // at once.
    const std::string common = R"("parentName":"","parentPosition":)" + vector0 + R"(,"pieceLocalPosition":)" +
                               vector0 + R"(,"pieceLocalRotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},)" +
                               R"("localScale":{"x":1.0,"y":1.0,"z":1.0})";
    EXPECT_EQ(ToJson(record),
              R"({"levelName":"","levelPieces":[{"pieceName":"Items",)" + common +
                  R"(,"isNewPivot":false,"lightIntensity":0.0}],"environmentPieces":[{"pieceName":"",)" + common +
                  "}]}");
}

TEST(LevelRecordTest, MissingKeysReadAsDefaults) {
    const LevelData record = ParseLevelData(
        R"({"levelPieces":[{"pieceName":"StartLine","localScale":{"x":2,"y":1,"z":1}}],"environmentPieces":[]})", "t");
    EXPECT_EQ(record.levelName, "");
    ASSERT_EQ(record.levelPieces.size(), 1u);
    EXPECT_EQ(record.levelPieces[0].parentName, "");
    EXPECT_EQ(record.levelPieces[0].lightIntensity, 0);
    EXPECT_FALSE(record.levelPieces[0].isNewPivot);
    EXPECT_EQ(record.levelPieces[0].localScale, Vec3(2, 1, 1));
    EXPECT_TRUE(ParseLevelData("{}", "t").levelPieces.empty());
}

TEST(LevelRecordTest, RefusesNumbersThatAreNotFiniteAndDamagedText) {
    // JSON has no spelling for NaN or infinity, so writing must throw. One bad value goes into a
    // level piece's position and one into an environment piece's rotation, which covers both
    // lists.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        LevelData record = Sample();
        record.levelPieces[0].pieceLocalPosition.y = bad;
        EXPECT_THROW(ToJson(record), Error);
        // Starts from a fresh record, so that only the rotation can cause the second throw.
        record = Sample();
        record.environmentPieces[0].pieceLocalRotation.w = bad;
        EXPECT_THROW(ToJson(record), Error);
    }
    // Each text is wrong in one way: a number above the float limit of about 3.4e38, a vector
    // given as an array, a list given as an object, a number for a name, text that breaks off, and
    // an array at the top.
    const char* damaged[] = {
        R"({"levelPieces":[{"pieceName":"A","pieceLocalPosition":{"x":1e39,"y":0,"z":0}}]})",  // beyond a float
        R"({"levelPieces":[{"pieceName":"A","localScale":[1,1,1]}]})",
        R"({"levelPieces":{}})",
        R"({"levelPieces":[{"pieceName":3}]})",
        R"({"levelName":"Level1",)",
        "[]",
    };
    for (const char* text : damaged) {
        try {
            ParseLevelData(text, "levels:Level9");
            ADD_FAILURE() << text;
        } catch (const Error& error) {
            // The second argument of ParseLevelData names the source of the text, and the message
            // must carry it so that a reader can tell which level is damaged.
            EXPECT_NE(std::string(error.what()).find("levels:Level9"), std::string::npos) << error.what();
        }
    }
}

TEST(LevelRecordTest, OnlyPlainNamesAreSafeInPaths) {
    for (const char* name : {"7", "Level12", "Env_3", "a-b_C9"}) EXPECT_TRUE(IsSafeName(name)) << name;
    // Refused are the empty name, dots, both slashes, a trailing space, the tilde and the two
    // UTF-8 bytes of an accented letter.
    for (const char* name : {"", "..", "../7", "a/b", "a\\b", "7 ", "Lev\xc3\xa9l", "a.json", "~"})
        EXPECT_FALSE(IsSafeName(name)) << name;
    EXPECT_THROW(CheckSafeName("../x", "A level id"), Error);
}

}  // namespace
}  // namespace dustline
