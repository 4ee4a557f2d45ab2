/*
 * Drives MainRootLevelTesterView inside a small context, once by a tap and once by the flag for
 * entering test mode again, and checks the kept car, the save and the scene change. The fixture
 * first writes a content folder and relaunches the engine on it, and only then builds the context,
 * fills its models and listens for saves. The listener's two fields are what the tests read
 * afterwards.
 */
#include "level/phone_test/MainRootLevelTester.h"

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/scene/Scenes.h"
#include "frame/events/GameEvent.h"
#include "frame/player/PlayerModel.h"
#include "frame/vehicle/VehicleModel.h"
#include "frame/vehicle/VehicleVo.h"
#include "level/test_play/LevelEditorCommand.h"
#include "mvc/Context.h"
#include "support/EngineTest.h"
#include "support/Zip.h"

namespace dustline {
namespace {

// The models are bound as shared, so the vehicle model that the fixture fills is the same one the
// mediator is given.
class TesterContext final : public Context {
public:
    using Context::Context;

protected:
    void MapBindings() override {
        BindShared<IPlayerModel, PlayerModel>();
        BindShared<IVehicleModel, VehicleModel>();
        Mediate<MainRootLevelTesterView, MainRootLevelTesterMediator>();
    }
};
class TesterBootstrap final : public Bootstrap<TesterContext> {};
// Registration lets the scene JSON below name TesterBootstrap as a component.
const Registered<TesterBootstrap> kTesterBootstrap;

class MainRootLevelTesterTest : public EngineTest {
protected:
    MainRootLevelTesterTest() {
        // An empty test scene: the phone test's own scene would download a level.
        const std::string content = folder.Path() + "/content";
        Files::CreateFolders(content);
        // Copied while ContentFolder() still names the usual folder; the options are pointed at
        // the new one only afterwards.
        Files::Replace(content + "/project.json", Files::Read(Application::ContentFolder() + "/project.json"));
        Files::Replace(content + "/deployment.json", R"({"testLevelUrl": "local://dev/_TestLevel.json"})");
        WriteZip(content + "/resources.nimbi3d", {{"Scenes/levelTestPhone.scene.json", R"({"objects": []})"}});
        options.contentFolder = content;
        Relaunch();
        Build(R"({"name": "Main", "components": {"TesterBootstrap": {}},
                  "children": [{"name": "Tester", "components": {"MainRootLevelTesterView": {}}}]})");
        RunFrames(1);
        Context& context = *Context::First();
        auto car = std::make_shared<VehicleVo>();
        // Car 3 is made current in the vehicle model only. Nothing here writes it to the player
        // model, so a 3 found there was put there by the tester.
        car->Id = 3;
        context.GetInjector().Get<IVehicleModel>().AddVehicle(car);
        context.GetInjector().Get<IVehicleModel>().SetById(3);
        context.GetDispatcher().AddListener(GameEvent::SaveGame, Listener(this, [this](const Event&) {
                                                ++saves;
                                                // Read during the event, not after it, so the value
                                                // shows that the car was selected before the save
                                                // was asked for.
                                                selectedAtSave = Player().SelectedCarId();
                                            }));
    }

    IPlayerModel& Player() { return Context::First()->GetInjector().Get<IPlayerModel>(); }

    int saves = 0;
    int selectedAtSave = 0;  // the player's selected car
};

TEST_F(MainRootLevelTesterTest, ATapKeepsTheCarForTheTestSavesAndOpensTheTestSceneAlone) {
    PointerEvent event;
    Scenes::FindComponent<MainRootLevelTesterView>()->OnPointerClick(event);
    EXPECT_EQ(LevelEditorCommand::HandOff().selectedCarId, 3);
    EXPECT_EQ(saves, 1);
    RunFrames(2);
    EXPECT_EQ(Scenes::Active().Name(), MainRootLevelTesterView::kTestScene);
    // The tapped object is gone, so the test scene replaced the old one and was not added beside
    // it.
    EXPECT_FALSE(Scenes::Find("Tester"));
}

TEST_F(MainRootLevelTesterTest, EnteringTestModeAgainOpensTheTestSceneTwoSecondsLater) {
    // Set before the view is built, so that the view finds the flag when it starts.
    MainRootLevelTesterView::EnterTestModeAgain() = true;
    Build(R"({"name": "Tester2", "components": {"MainRootLevelTesterView": {}}})");
    RunSeconds(1.5f);
    EXPECT_EQ(saves, 0);
    // 2.5 seconds have now passed in all. No save at 1.5 and one at 2.5 brackets the delay of two
    // seconds without depending on an exact frame.
    RunSeconds(1);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(selectedAtSave, 3);
    RunFrames(2);
    EXPECT_EQ(Scenes::Active().Name(), MainRootLevelTesterView::kTestScene);
}

}  // namespace
}  // namespace dustline
