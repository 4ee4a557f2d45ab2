/*
 * Checks how LevelData captures what stands under LevelRoot and EnvironmentRoot, and how
 * CurrentLevelSaver turns captures into files. The fixture builds both roots, which give seven
 * level entries and three environment entries, and a saver that writes into a temporary assets
 * folder. Tests create the folders below it themselves, because a save into a missing one has to
 * throw. The last test covers the level list, whose row a numbered save keeps in step with the
 * level.
 */
#include "level/record/CurrentLevelSaver.h"

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/render/Light.h"
#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

// A level being edited: tips are left out, what hangs below one is kept, an inactive object is not there.
constexpr const char* kLevel = R"json({"name": "LevelRoot", "position": [1, 2, 3], "children": [
    {"name": "Road", "position": [0, 0, 5], "children": [
        {"name": "Straight_1(PivotFix)", "position": [0, 0, 10], "children": [
            {"name": "Tip", "position": [0, 0, 20], "children": [{"name": "Marker"}]}]},
        {"name": "CurveRight_2", "scale": [-1, 1, 1], "rotation": [0, 90, 0]},
        {"name": "Hidden", "active": false, "children": [{"name": "UnderHidden"}]}]},
    {"name": "StartLineTip", "children": [{"name": "Flag"}]},
    {"name": "Sun", "components": {"Light": {"intensity": 1.25}}}]})json";

// CliffTip ends like StartLineTip in the level above. One is kept and the other left out, which
// shows that the rule about tips holds for level pieces only.
constexpr const char* kEnvironment = R"json({"name": "EnvironmentRoot", "children": [
    {"name": "Rock1", "position": [4, 0, 0]}, {"name": "CliffTip"}]})json";

std::vector<std::string> Names(const LevelData& record) {
    std::vector<std::string> names;
    for (const LevelPieces& piece : record.levelPieces) names.push_back(piece.pieceName);
    return names;
}

class CurrentLevelSaverTest : public EngineTest {
protected:
    CurrentLevelSaverTest() {
        Build(kLevel);
        Build(kEnvironment);
        SceneObject& object = SceneObject::Create("Saver");
        saver = object.Add<CurrentLevelSaver>();
        saver->assetsFolder = assets.Path();
        // Stands in for the real reload: a save only leaves the level's name here, and an empty
        // list proves that no reload was asked for.
        saver->reloadLevel = [this](const std::string& name) { reloaded.push_back(name); };
    }

    Files::TemporaryFolder assets;
    Ref<CurrentLevelSaver> saver;
    std::vector<std::string> reloaded;
};

TEST_F(CurrentLevelSaverTest, CaptureTakesActiveObjectsDepthFirstWithoutTips) {
    LevelData record;
    record.GetPieces();
    // Tip and StartLineTip are missing, yet Marker and Flag below them are there. Hidden is
    // inactive and takes UnderHidden with it.
    EXPECT_EQ(Names(record), (std::vector<std::string>{"LevelRoot", "Road", "Straight_1(PivotFix)", "Marker",
                                                       "CurveRight_2", "Flag", "Sun"}));
    const LevelPieces& root = record.levelPieces[0];
    // An object at the top of the scene has no parent, which is recorded as an empty name and a
    // zero position.
    EXPECT_EQ(root.parentName, "");
    EXPECT_EQ(root.parentPosition, Vec3(0));
    EXPECT_EQ(root.pieceLocalPosition, Vec3(1, 2, 3));
    const LevelPieces& straight = record.levelPieces[2];
    EXPECT_EQ(straight.parentName, "Road");
    EXPECT_EQ(straight.parentPosition, Vec3(0, 0, 5));  // the parent's local position
    EXPECT_TRUE(straight.isNewPivot);
    // An entry can name a parent that has no entry of its own, since Tip itself is left out.
    EXPECT_EQ(record.levelPieces[3].parentName, "Tip");
    const LevelPieces& curve = record.levelPieces[4];
    EXPECT_FALSE(curve.isNewPivot);
    EXPECT_EQ(curve.localScale, Vec3(-1, 1, 1));
    ExpectNear(ToEuler(curve.pieceLocalRotation), Vec3(0, 90, 0));
    EXPECT_EQ(record.levelPieces[5].parentName, "StartLineTip");
    // Sun's value comes from its Light component; an object without one, such as Road, records 0.
    EXPECT_EQ(record.levelPieces[6].lightIntensity, 1.25f);
    EXPECT_EQ(record.levelPieces[1].lightIntensity, 0);
    // The environment keeps every name.
    ASSERT_EQ(record.environmentPieces.size(), 3u);
    EXPECT_EQ(record.environmentPieces[2].pieceName, "CliffTip");

    record.GetPieces();  // appends
    EXPECT_EQ(record.levelPieces.size(), 14u);
    EXPECT_EQ(record.environmentPieces.size(), 6u);
    record.GetEnvPieces();  // replaces the environment only
    EXPECT_EQ(record.levelPieces.size(), 14u);
    EXPECT_EQ(record.environmentPieces.size(), 3u);
}

TEST_F(CurrentLevelSaverTest, CaptureWithoutRootsFailsOrLeavesTheEnvironmentAlone) {
    DestroyNow(Scenes::Find("EnvironmentRoot"));
    LevelData record;
    record.environmentPieces.resize(2);
    record.GetPieces();
    EXPECT_EQ(record.environmentPieces.size(), 2u);
    // Without an EnvironmentRoot the two calls differ: GetPieces keeps the two entries that were
    // there, while GetEnvPieces empties the list even though it finds nothing to put in.
    record.GetEnvPieces();
    EXPECT_TRUE(record.environmentPieces.empty());

    DestroyNow(Scenes::Find("LevelRoot"));
    LevelData untouched;
    EXPECT_THROW(untouched.GetPieces(), Error);
    // The missing root is noticed before anything is added, so the caller's record stays as it
    // was.
    EXPECT_TRUE(untouched.levelPieces.empty());
}

TEST_F(CurrentLevelSaverTest, SaveLevelWritesTheLevelFileAndReloadsIt) {
    Files::CreateFolders(assets.Path() + "/Levels");
    saver->levelData.levelPieces.resize(5);  // left over from before: emptied first
    saver->levelIDFromButton = "7";
    // Without an argument the id is taken from levelIDFromButton, so "7" leads to Level7.json and
    // to a reload of "Level7".
    saver->SaveLevel();
    const LevelData written = ReadLevelFile(assets.Path() + "/Levels/Level7.json");
    // The level's name is in the file's name only; the record inside leaves it empty.
    EXPECT_EQ(written.levelName, "");
    EXPECT_EQ(Names(written), Names(saver->levelData));
    EXPECT_EQ(written.levelPieces.size(), 7u);
    EXPECT_EQ(written.environmentPieces.size(), 3u);
    EXPECT_EQ(saver->envData.environmentPieces.size(), 3u);
    EXPECT_EQ(reloaded, std::vector<std::string>{"Level7"});
}

TEST_F(CurrentLevelSaverTest, AFailedOrUnsafeWriteEndsTheSave) {
    EXPECT_THROW(saver->SaveLevel("7"), Error);  // no Levels folder
    EXPECT_THROW(saver->SaveOnlyEnvironmentObjects(2), Error);
    // With the folder in place, the next two calls can only fail because of the slashes in the
    // names they are given.
    Files::CreateFolders(assets.Path() + "/Levels");
    EXPECT_THROW(saver->SaveLevel("../../7"), Error);
    EXPECT_THROW(saver->SaveAllSceneFromEditorScript("a/b"), Error);
    // The reload comes after a successful write, so no failed save may trigger it.
    EXPECT_TRUE(reloaded.empty());
    EXPECT_TRUE(Files::List(assets.Path() + "/Levels").empty());
}

TEST_F(CurrentLevelSaverTest, SavesInTheDataFolderStoreEachObjectOnce) {
    const std::string data = Application::DataFolder();
    saver->SaveAllScene();
    // GetPieces appends, so a saver that did not empty its record between saves would now write 14
    // and 6 entries in place of 7 and 3.
    saver->SaveAllScene();
    const LevelData scene = ReadLevelFile(data + "/" + Scenes::Active().Name() + ".json");
    EXPECT_EQ(scene.levelPieces.size(), 7u);
    EXPECT_EQ(scene.environmentPieces.size(), 3u);

    saver->SaveFromEditor();
    saver->SaveFromEditor();
    ASSERT_TRUE(TestPlayRecord());
    EXPECT_EQ(TestPlayRecord()->levelPieces.size(), 7u);

    // The environment file carries what the working record held beside the fresh environment.
    Files::CreateFolders(assets.Path() + "/Resources/Environments");
    saver->SaveOnlyEnvironmentObjects(4);
    // Env4 carries no level pieces, whereas Env.json below carries the seven that the earlier
    // saves captured.
    EXPECT_EQ(ReadLevelFile(assets.Path() + "/Resources/Environments/Env4.json").levelPieces.size(), 0u);
    saver->GetEnvObjects();
    const LevelData environment = ReadLevelFile(data + "/Env.json");
    EXPECT_EQ(environment.levelPieces.size(), 7u);
    EXPECT_EQ(environment.environmentPieces.size(), 3u);

    // Under the saver's own object there is only the saver.
    saver->SaveAllSceneFromEditorScript("Mine");
    EXPECT_EQ(Names(ReadLevelFile(data + "/Mine.json")), std::vector<std::string>{"Saver"});
}

TEST_F(CurrentLevelSaverTest, ANewSaverReplacesTheOld) {
    EXPECT_EQ(CurrentLevelSaver::Instance(), saver);
    Ref<CurrentLevelSaver> second = SceneObject::Create("Second").Add<CurrentLevelSaver>();
    // The newer saver is the instance at once; the older one is gone after the next frame, when
    // its checked reference turns false.
    EXPECT_EQ(CurrentLevelSaver::Instance(), second);
    RunFrames(1);
    EXPECT_FALSE(saver);
    EXPECT_TRUE(second);
}

}  // namespace
}  // namespace dustline

namespace dustline {
namespace {

TEST_F(CurrentLevelSaverTest, ANumberedSaveKeepsTheLevelListsRowInStep) {
    constexpr const char* kList =
        "Id,Bundle,BestTime,GoodTime,Environment,SuccessCoins,CollectableCoins,PerfectBonus,"
        "CheckPoints\n1,1,35,50,Desert,50,10,20,0\n2,2,40,55,Canyon,60,12,25,1\n";
    const struct {
        int id;
        // In row 2 only CollectableCoins changes, from 12 to 3, as CheckPoints is 1 already. Row 7
        // is a copy of the last row with Id and Bundle set to 7 and the same two columns filled
        // in.
        const char* row;  // the level's row afterwards
    } cases[] = {
        {2, "2,2,40,55,Canyon,60,3,25,1"},  // its own row, brought up to date
        {7, "7,7,40,55,Canyon,60,3,25,1"},  // a new row after the last, like it
    };
    for (const auto& each : cases) {
        const std::string list = WithLevelRow(kList, "LevelData.csv", each.id, 3, 1);
        EXPECT_NE(list.find(std::string("\n") + each.row + "\n"), std::string::npos) << list;
        EXPECT_NE(list.find("\n1,1,35,50,Desert,50,10,20,0\n"), std::string::npos);  // the others as they were
    }
    // Row 2 already says 12 coins and 1 check point, so the text comes back unchanged to the
    // letter.
    EXPECT_EQ(WithLevelRow(kList, "LevelData.csv", 2, 12, 1), kList);
    // The header names a single column while the row has three cells, and such a list is refused.
    EXPECT_THROW(WithLevelRow("Id\n3,3,40\n", "LevelData.csv", 3, 0, 0), std::exception);

    // A save writes it into the list beside the levels; an id that is no number leaves the list alone.
    const std::string path = assets.Path() + "/Resources/Data/LevelData.csv";
    Files::CreateFolders(assets.Path() + "/Resources/Data");
    Files::CreateFolders(assets.Path() + "/Levels");
    Files::Replace(path, kList);
    saver->SaveLevel("Test");
    EXPECT_EQ(Files::Read(path), kList);
    saver->SaveLevel("5");
    // Level 5 is new, so its row copies the last one, row 2. The captured scene has neither coins
    // nor check points, which makes both of those columns 0.
    EXPECT_NE(Files::Read(path).find("\n5,5,40,55,Canyon,60,0,25,0\n"), std::string::npos);
}

}  // namespace
}  // namespace dustline
