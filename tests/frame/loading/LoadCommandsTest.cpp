/*
 * Launches the main scene, dispatches LoadCar, LoadLevel or LoadGarage, runs frames and then reads
 * the scene model, the vehicle model and the events that were heard. The bundles come from a
 * temporary folder, so a test can replace, remove or misname one to provoke a failure. Loading is
 * spread over frames, so the tests wait for a condition or a number of frames before they check,
 * except where a cached car is expected at once. The last test needs no scene and covers the
 * choice of the quality level alone.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Bundle.h"
#include "engine/render/Light.h"
#include "engine/storage/Preferences.h"
#include "engine/vehicle/VehicleAudio.h"
#include "engine/vehicle/VehicleController.h"
#include "frame/contexts/MainSceneTest.h"
#include "frame/events/GameEvent.h"
#include "frame/events/PanelEvents.h"
#include "frame/loading/LoadFailureNotice.h"
#include "frame/player/IPlayerModel.h"
#include "frame/quality/AutoQualityIdentifier.h"
#include "frame/scenes/BundlePaths.h"
#include "frame/scenes/ISceneModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "support/Zip.h"

namespace dustline {
namespace {

// LevelRoot's z of 50 is where the car has to end up, and Lamp is the light that the level load
// has to switch off.
constexpr const char* kLevelScene = R"({"objects": [{"name": "Level", "components": {"LevelBootstrap": {}},
    "children": [{"name": "LevelRoot", "tag": "LevelRoot", "position": [0, 0, 50]},
                 {"name": "Lamp", "components": {"Light": {}}}]}]})";
constexpr const char* kDesertScene = R"({"objects": [{"name": "Desert", "components": {"EnvironmentBootstrap": {}}}]})";

/// The start-up's bundles, and the level, its environment and the first car's, in a folder of their own.
class LoadCommandsTest : public MainSceneTest {
protected:
    // Points BundlePaths at the folder before a test calls Launch, so the start-up itself reads
    // from it. The shader and items bundles are copies of the shipped ones; the scenes are packed
    // from the JSON above.
    LoadCommandsTest() {
        for (const char* name : {"shader", "items"}) Files::Replace(Path(name), Files::Read(Bundle::ContentPath(name)));
        WriteZip(Path("newlevel"), {{"NewLevel.scene.json", kLevelScene}});
        WriteZip(Path("desert"), {{"Desert.scene.json", kDesertScene}});
        BundlePaths::SetFolder(bundles.Path());
    }
    std::string Path(const std::string& name) const { return bundles.Path() + "/" + name + ".nimbi3d"; }
    std::string CarName() { return Get<IVehicleModel>().CurrentVehicle()->Name; }
    // Call it after Launch, since CarName reads the injected vehicle model. The file name is the
    // car's name in lower case, whatever templateName says, so another templateName gives a bundle
    // that is found but holds no such car.
    void AddCarBundle(const std::string& templateName) {
        std::string lower = CarName();
        for (char& c : lower) c = static_cast<char>(std::tolower(c));
        // A body to paint, since the paint follows every car that arrives.
        WriteZip(Path(lower), {{templateName + ".json", R"({"position": [3, 4, 5], "children": [
                                   {"name": "Body", "components": {"MeshRenderer": {}}}]})"}});
    }

    Files::TemporaryFolder bundles;
};

TEST_F(LoadCommandsTest, TheCarIsFetchedOnceAndPutUnderWhoeverAsks) {
    ASSERT_TRUE(Launch());
    AddCarBundle(CarName());
    // Hear returns a reference to a list that goes on filling, so it has to come before the
    // dispatch.
    std::vector<GameEvent>& game = Hear({GameEvent::StartLevel, GameEvent::CarLoaded});
    std::vector<ScreenEvent>& screens = Hear({ScreenEvent::HideLoader});
    SceneObject& holder = Build(R"({"name": "Holder", "position": [10, 0, 0]})");
    Main().GetDispatcher().Dispatch(GameEvent::LoadCar, Ref<Transform>(&holder.GetTransform()));
    ASSERT_TRUE(RunUntil([&] { return !screens.empty(); }, 2));

    const Ref<SceneObject> car = Get<IVehicleModel>().Vehicle();
    ASSERT_TRUE(car);
    EXPECT_EQ(car->GetTransform().Parent(), Ref<Transform>(&holder.GetTransform()));
    // The template's own position of {3, 4, 5} is not kept: the car lands on the holder.
    ExpectNear(car->GetTransform().Position(), {10, 0, 0});
    EXPECT_TRUE(Get<ISceneModel>().CarLoaded());
    EXPECT_EQ(game, (std::vector<GameEvent>{GameEvent::StartLevel, GameEvent::CarLoaded}));

    SceneObject& other = Build(R"({"name": "Other"})");
    Main().GetDispatcher().Dispatch(GameEvent::LoadCar, Ref<Transform>(&other.GetTransform()));
    // The Ref turns false once its object is gone. No frame has run since the dispatch, so the
    // swap took place inside it.
    EXPECT_FALSE(car) << "a cached car is made at once, in place of the one before";
    ASSERT_TRUE(Get<IVehicleModel>().Vehicle());
    EXPECT_EQ(Get<IVehicleModel>().Vehicle()->GetTransform().Parent(), Ref<Transform>(&other.GetTransform()));
    EXPECT_EQ(screens.size(), 2u);
}

TEST_F(LoadCommandsTest, TheFirstCarComesFromItsShippedBundleReadyToDriveAndSilent) {
    // Replaces the folder set by the constructor, so the car is read from the shipped bundle and
    // not from the temporary one.
    BundlePaths::SetFolder("");
    ASSERT_TRUE(Launch());
    Main().GetDispatcher().Dispatch(GameEvent::LoadCar);
    ASSERT_TRUE(RunUntil([&] { return Get<ISceneModel>().CarLoaded(); }, 2));
    const Ref<SceneObject> car = Get<IVehicleModel>().Vehicle();
    EXPECT_EQ(car->Name(), CarName() + "(Clone)");
    EXPECT_EQ(car->Tag(), "Player");
    EXPECT_TRUE(car->Get<VehicleController>()->Enabled());
    EXPECT_FALSE(car->Get<VehicleAudio>()->Enabled());
}

TEST_F(LoadCommandsTest, ACarBundleWithoutTheCarIsShownWithTheWayBack) {
    ASSERT_TRUE(Launch());
    RunFrames(3);  // the garage, which is not there, has been refused by then
    AddCarBundle("SomeOtherCar");
    Main().GetDispatcher().Dispatch(GameEvent::LoadCar);
    RunFrames(5);
    EXPECT_TRUE(TakeError("The car could not be loaded: the bundle"));
    EXPECT_FALSE(Get<IVehicleModel>().Vehicle());
    EXPECT_FALSE(Get<ISceneModel>().CarLoaded());
    ASSERT_EQ(Scenes::FindComponents<LoadFailureNoticeView>().size(), 1u) << "one notice at a time";
    const Ref<LoadFailureNoticeView> notice = Scenes::FindComponent<LoadFailureNoticeView>();
    EXPECT_EQ(notice->title->Text(), "Could not load the car " + CarName());
    EXPECT_TRUE(notice->garageButton->Active());
}

TEST_F(LoadCommandsTest, ALevelLoadsWithItsEnvironmentAndTheFirstOneMeasuresTheQuality) {
    ASSERT_TRUE(Launch());
    AddCarBundle(CarName());
    std::vector<GameEvent>& started = Hear({GameEvent::StartLevel});
    std::vector<AlertPanelEvent>& closed = Hear({AlertPanelEvent::Close});
    ISceneModel& scenes = Get<ISceneModel>();
    Main().GetDispatcher().Dispatch(GameEvent::LoadLevel);
    // The level-loading flag is still set from the first request, so this one is turned away.
    Main().GetDispatcher().Dispatch(GameEvent::LoadLevel);
    ASSERT_TRUE(RunUntil([&] { return scenes.CarLoaded() && scenes.EnvironmentLoaded(); }, 3));
    EXPECT_EQ(scenes.LayerScene(SceneLayer::Middle), "NewLevel");
    EXPECT_EQ(scenes.LayerScene(SceneLayer::Background), "Desert");
    EXPECT_EQ(scenes.LastEnvironment(), "Desert");
    EXPECT_EQ(started.size(), 2u) << "one from the car, one from the environment; the second request loaded nothing";
    ExpectNear(Get<IVehicleModel>().Vehicle()->GetTransform().Position(), {0, 0, 50});
    EXPECT_FALSE(Scenes::Find("Lamp")->Get<Light>()->Enabled()) << "the level's own lights are off";

    ASSERT_TRUE(RunUntil([&] { return !closed.empty(); }, 5)) << "the quality probe ends";
    // The default of -1 would show that no choice had been stored. The choice goes both to the
    // device's preferences and to the player's settings.
    EXPECT_EQ(Preferences::GetInt(AutoQualityIdentifierView::kPreferenceKey, -1), 2) << "30 frames a second";
    EXPECT_EQ(Get<IPlayerModel>().Settings()->Quality, 2);

    // A retry: the level mediator has cleared the flag by then.
    scenes.SetLevelLoading(false);
    // Taken before the retry, so the Ref would turn false if the environment were destroyed and
    // built again.
    const Ref<SceneObject> environment = Scenes::Find("Desert");
    Main().GetDispatcher().Dispatch(GameEvent::LoadLevel);
    RunFrames(5);
    EXPECT_TRUE(environment) << "the same environment stays";
    EXPECT_TRUE(scenes.EnvironmentLoaded());
    // One more start and not two, as the environment was kept.
    EXPECT_EQ(started.size(), 3u);
    // Gives a second probe time to close the panel again, if one had started.
    RunSeconds(4);
    EXPECT_EQ(closed.size(), 1u) << "the probe ran once on this device";

    Main().GetDispatcher().Dispatch(GameEvent::LoadGarage, ShopType::Upgrade);
    RunFrames(3);
    EXPECT_EQ(scenes.GarageShopType(), ShopType::Upgrade);
    EXPECT_EQ(scenes.LayerScene(SceneLayer::Background), "") << "the garage clears the environment";
    EXPECT_EQ(scenes.LastEnvironment(), "");
    EXPECT_FALSE(scenes.CarLoaded());
    // Both arrived, so the run was started; this bare level has no start point to put the car on.
    EXPECT_TRUE(TakeError("The level has no StartPoint"));
}

TEST_F(LoadCommandsTest, AMissingEnvironmentIsShownAndEndsTheLevelLoad) {
    ASSERT_TRUE(Launch());
    RunFrames(3);
    AddCarBundle(CarName());
    // The constructor packed this bundle; without it the level itself still loads and only its
    // environment fails.
    std::filesystem::remove(Path("desert"));
    Main().GetDispatcher().Dispatch(GameEvent::LoadLevel);
    RunFrames(5);
    EXPECT_TRUE(Logged("Desert scene loading problem. no bundle"));
    EXPECT_EQ(Scenes::FindComponent<LoadFailureNoticeView>()->title->Text(), "Could not load the scene Desert");
    // A set flag turns requests away, so a failure that left it set would block the level for
    // good.
    EXPECT_FALSE(Get<ISceneModel>().LevelLoading()) << "the level can be asked for again";
    EXPECT_FALSE(Get<ISceneModel>().EnvironmentLoaded());
}

TEST_F(LoadCommandsTest, ALevelSceneWithoutItsRootIsShown) {
    // Written over the constructor's bundle before Launch: the scene has its bootstrap but no
    // LevelRoot for the car.
    WriteZip(Path("newlevel"),
             {{"NewLevel.scene.json", R"({"objects": [{"name": "Level", "components": {"LevelBootstrap": {}}}]})"}});
    ASSERT_TRUE(Launch());
    RunFrames(3);
    Main().GetDispatcher().Dispatch(GameEvent::LoadLevel);
    RunFrames(5);
    EXPECT_TRUE(TakeError("Level root not found."));
    EXPECT_EQ(Scenes::FindComponent<LoadFailureNoticeView>()->title->Text(), "Could not load the level");
    EXPECT_FALSE(Get<ISceneModel>().CarLoaded());
}

// Medium is level 1 and high is level 2, with 0 when neither passes. The limit is strict, so {30,
// 20} gives 1 and {20, 20} gives 0. High is looked at on its own: {10, 20.5} gives 2 although
// medium falls short.
TEST(QualityChoiceTest, TheHighestLevelAbove20FramesASecondWins) {
    struct Case {
        float medium, high;
        int chosen;
    };
    for (const Case& c : {Case{25, 18, 1}, Case{30, 20, 1}, Case{20, 20, 0}, Case{10, 5, 0}, Case{10, 20.5f, 2}})
        EXPECT_EQ(AutoQualityIdentifierMediator::Choose(c.medium, c.high), c.chosen) << c.medium << ", " << c.high;
}

}  // namespace
}  // namespace dustline
