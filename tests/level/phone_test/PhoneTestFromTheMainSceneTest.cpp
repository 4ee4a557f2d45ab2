#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/net/WebTest.h"
#include "frame/contexts/MainSceneTest.h"
#include "level/record/CurrentLevelSaver.h"
#include "support/Scripted.h"

namespace dustline {
namespace {

/// The game as a developer starts it with a deployment that names a host of the test level, played by the script's
/// steps, as a person's input.
class PhoneTestFromTheMainSceneTest : public Scripted<MainSceneTest> {
protected:
    void LaunchWith(const std::string& testLevelUrl) {
        std::string deployment = Files::Read(Application::ContentFolder() + "/deployment.json");
        deployment.replace(deployment.find('{'), 1, "{\n  \"testLevelUrl\": \"" + testLevelUrl + "\",");
        options.deploymentFile = folder.Path() + "/deployment.json";
        Files::Replace(options.deploymentFile, deployment);
        Relaunch();
        ASSERT_TRUE(Launch());
    }
};

TEST_F(PhoneTestFromTheMainSceneTest, WithoutAnAddressTheMainSceneHasNoTester) {
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(Play("until GarageScreenView")) << failure;
    EXPECT_FALSE(Scenes::Find("LevelTester"));
    EXPECT_FALSE(Play("tap LevelTester"));
}

TEST_F(PhoneTestFromTheMainSceneTest, TheTesterPlaysTheLevelThatALoopbackHostServes) {
    // A shipped level, served as the editor saves one for the phone.
    LevelData served = ReadLevelFile(std::string(DUSTLINE_ASSETS_FOLDER) + "/Levels/Level3.json");
    // With a valley section laid beside the road, whose floor the game's own ground replaces.
    EnvironmentPieces section;
    section.pieceName = "ValleySeparate";
    section.parentName = "EnvironmentRoot";
    section.pieceLocalPosition = Vec3(0, -40, 60);
    served.environmentPieces.push_back(section);
    LoopbackServer<> host;
    host.server.Get("/_TestLevel.json", [&](const httplib::Request&, httplib::Response& answer) {
        answer.set_content(ToJson(served), "application/json");
    });
    LaunchWith(host.Url("/_TestLevel.json"));
    ASSERT_TRUE(
        Play("until GarageScreenView\n"
             "tap LevelTester\n"
             "until LevelTestPhone\n"
             "until GarageScreenView\n"))
        << failure;
    ASSERT_TRUE(TestPlayRecord());
    EXPECT_EQ(ToJson(*TestPlayRecord()), ToJson(served));
    // The game, opened again, builds the served level in place of the list's and plays it.
    ASSERT_TRUE(Play("level 1\nexpect 0/" + std::to_string([&] {
                         int coins = 0;
                         for (const LevelPieces& piece : served.levelPieces) coins += piece.pieceName == "Coin";
                         return coins;
                     }())))
        << failure;
    std::size_t roads = 0;
    for (const LevelPieces& piece : served.levelPieces) roads += piece.isNewPivot && piece.parentName == "RoadParent";
    std::size_t built = 0;
    for (SceneObject* object : Scenes::FindWithTag("LevelRoot")->FindChild("RoadParent")->Tree())
        built += object->Name().find("(PivotFix)") != std::string::npos && object->Parent() &&
                 object->Parent()->Name() == "RoadParent";
    EXPECT_EQ(built, roads);
    Ref<SceneObject> laid = Scenes::Find("ValleySeparate");
    ASSERT_TRUE(laid);
    EXPECT_TRUE(laid->FindChild("SectionWallLeft"));
    EXPECT_FALSE(laid->FindChild("SectionFloor"));
}

TEST_F(PhoneTestFromTheMainSceneTest, AHostThatCannotBeReachedIsShownWithAWayBack) {
    std::string url;
    {
        LoopbackServer<> closed;  // a port that was free a moment ago and listens no more
        url = closed.Url("/_TestLevel.json");
    }
    LaunchWith(url);
    ASSERT_TRUE(
        Play("until GarageScreenView\n"
             "tap LevelTester\n"
             "until LevelTestPhone\n"
             "expect The test level could not be downloaded\n"
             "tap BackToMain\n"
             "until GarageScreenView\n"))
        << failure;
    EXPECT_FALSE(TestPlayRecord());
}

}  // namespace
}  // namespace dustline
