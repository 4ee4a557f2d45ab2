/*
 * Runs LevelTestPhone against answers registered in LocalHost and checks what reaches the
 * LevelEditorCommand and the shared test-play record. RunTest makes a fresh tester, lets one frame
 * pass and destroys it, while the fixture's command lives on through a test and so shows what
 * repeated runs leave behind. A good download must hand over templates, record and scene name
 * together; a failed one must hand over nothing and name its file in the log.
 */
#include "level/phone_test/LevelTestPhone.h"

#include "engine/core/Json.h"
#include "engine/net/LocalHost.h"
#include "level/record/CurrentLevelSaver.h"
#include "level/test_play/LevelEditorCommand.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

class LevelTestPhoneTest : public EngineTest {
protected:
    LevelTestPhoneTest() { command = SceneObject::Create("LevelEditorCommand").Add<LevelEditorCommand>(); }

    void RunTest(std::string_view url) {
        // The test scene it opens may take the tester with the old scene, so it is held by a checked reference.
        const Ref<SceneObject> object = SceneObject::Create("Tester");
        // Inactive while the templates and the address are filled in, so that the tester does not
        // begin with empty fields.
        object->SetActive(false);
        Ref<LevelTestPhone> tester = object->Add<LevelTestPhone>();
        auto made = [](const char* name) { return Template::FromJson(Json::Object({{"name", name}})); };
        tester->newSceneObjects = {made("Straight_1(PivotFix)"), made("FinishLine(PivotFix)")};
        tester->oldSceneObjects = {made("Coin"), made("FinishLine"), made("StartLine_Old")};
        tester->testLevelUrl = url;
        object->SetActive(true);
        RunFrames(1);
        DestroyNow(object);
    }

    std::vector<std::string> HandedOverNames() const {
        std::vector<std::string> names;
        for (const TemplatePtr& piece : command->sceneObjects) names.push_back(piece->Name());
        return names;
    }

    Ref<LevelEditorCommand> command;
};

TEST_F(LevelTestPhoneTest, HandsTheDownloadedLevelOverWithTheNewerLines) {
    LevelData record;
    record.levelName = "Level4";
    record.levelPieces.resize(2);
    const std::string text = ToJson(record);
    LocalHost::Handle("dev/_TestLevel.json", [&](const HttpRequest&) { return HttpResponse{.body = text}; });
    for (int run = 0; run < 2; ++run) {  // a second run does not double the templates
        RunTest("local://dev/_TestLevel.json");
        // Five templates go in and three come out: the two newer ones first, then Coin. The older
        // FinishLine and StartLine_Old are left out.
        EXPECT_EQ(HandedOverNames(),
                  (std::vector<std::string>{"Straight_1(PivotFix)", "FinishLine(PivotFix)", "Coin"}));
    }
    ASSERT_TRUE(TestPlayRecord());
    EXPECT_EQ(TestPlayRecord()->levelName, "Level4");
    EXPECT_EQ(TestPlayRecord()->levelPieces.size(), 2u);
    EXPECT_TRUE(LevelEditorCommand::HandOff().isDirect);
    // The scene to load does not follow the record's own name, which is Level4 here.
    EXPECT_EQ(command->loadingLevel, "Level1905");
    EXPECT_TRUE(LevelTestPhone::IsOnPhone());
}

TEST_F(LevelTestPhoneTest, AFailedOrDamagedDownloadHandsNothingOver) {
    // Well-formed JSON with a number where the list of pieces belongs, so the text parses and the
    // failure comes from reading it as a level.
    LocalHost::Handle("dev/bad.json", [](const HttpRequest&) { return HttpResponse{.body = "{\"levelPieces\": 1}"}; });
    RunTest("local://dev/missing.json");
    EXPECT_TRUE(Logged("missing.json"));
    RunTest("local://dev/bad.json");
    EXPECT_TRUE(Logged("bad.json"));
    EXPECT_FALSE(TestPlayRecord());
    EXPECT_TRUE(command->sceneObjects.empty());
}

}  // namespace
}  // namespace dustline
