/*
 * Sets up a small playable level for the driving tests: a context with the models, mediators and
 * commands of a run, and a scene with ground, camera, start point and canvas. The fixture's
 * constructor builds the scene and fills the models, and StartRun then adds the car and dispatches
 * StartLevel. From there events lead through the context to commands and mediators, and a
 * ChangeScreen event comes back to the fixture, which puts up the screen. Tests reach the same
 * shared models through the static accessors, and read what was reported from RecordingLogger.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "driving/controls/Controls.h"
#include "driving/effects/CarEffects.h"
#include "driving/hud/HudScreen.h"
#include "driving/level/LevelMediator.h"
#include "driving/level/LevelTriggers.h"
#include "driving/pause/PauseScreen.h"
#include "driving/run/FallController.h"
#include "driving/run/RunCommands.h"
#include "driving/run/VehicleExplosion.h"
#include "engine/core/Application.h"
#include "engine/core/Enums.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/vehicle/VehicleController.h"
#include "frame/level/LevelModel.h"
#include "frame/player/PlayerModel.h"
#include "frame/run/GameModel.h"
#include "frame/scenes/SceneModel.h"
#include "frame/screen/ScreenModel.h"
#include "frame/vehicle/VehicleModel.h"
#include "mvc/Context.h"
#include "support/EngineTest.h"

namespace dustline {

/// Notes what the run reports, one line per event.
class RecordingLogger final : public IApplicationLogger {
public:
    // In the order of the calls, with values parted by single spaces, so a test can compare whole
    // lines.
    std::vector<std::string> lines;

    // For example, level 1 of type X with car 1 and controls A is noted as "LevelStart 1 X 1 A".
    void LevelStart(int level, const std::string& type, int car, const std::string& controls) override {
        lines.push_back(fmt::format("LevelStart {} {} {} {}", level, type, car, controls));
    }
    // The order is level, car, duration, target and collected coins, controls. Tests that compare
    // text depend on it.
    void LevelSuccess(int level, int car, float duration, int target, int collected, const std::string& c) override {
        lines.push_back(fmt::format("LevelSuccess {} {} {} {} {} {}", level, car, duration, target, collected, c));
    }
    // Unlike the other endings, the reason stands second, between the level and the car.
    void LevelFail(int level, const std::string& reason, int car, float duration, int target, int collected,
                   const std::string& c) override {
        lines.push_back(
            fmt::format("LevelFail {} {} {} {} {} {} {}", level, reason, car, duration, target, collected, c));
    }
    void LevelRestart(int level, int car, float duration, int target, int collected, const std::string& c) override {
        lines.push_back(fmt::format("LevelRestart {} {} {} {} {} {}", level, car, duration, target, collected, c));
    }
    void LevelQuitMainMenu(int level, int car, float duration, int target, int collected,
                           const std::string& c) override {
        lines.push_back(fmt::format("LevelQuitMainMenu {} {} {} {} {} {}", level, car, duration, target, collected, c));
    }
    // The calls with an empty body leave no line, so they do not disturb a test that compares the
    // whole list.
    void CarPurchased(int, int, int) override {}
    void ColorPurchased(const std::string&, int, int) override {}
    void MainMenuRewardedVideoClicked(int, int) override {}
    void GiftClaimed(int, int, int) override {}
    void TakePhoto(int, int, int) override {}
    void FailGameInterstitialSeen(int) override {}
    void EndGameInterstitialSeen(int) override {}
    // Noted under a shorter name than the method's: level 1 gives "PauseAd 1". The two other
    // interstitial calls leave nothing.
    void PauseGameInterstitialSeen(int level) override { lines.push_back(fmt::format("PauseAd {}", level)); }
    void HeatmapEvent(int level, int car, const std::string& position, float time) override {
        lines.push_back(fmt::format("Heatmap {} {} {} {}", level, car, position, time));
    }
    void LikedOurGameClicked(bool) override {}
    void ControllerSettingsChangedMainMenu(const std::string&) override {}
    void ControllerSettingsChangedInGame(const std::string&) override {}
};

/// One context with what a level run needs from the main, level and environment contexts.
class DrivingTestContext final : public Context {
public:
    using Context::Context;

protected:
    void MapBindings() override {
        // The models are bound as shared, so what a test sets through Get is what the commands and
        // mediators see. StartRun relies on this when it fills the models before it dispatches.
        BindShared<ILevelModel, LevelModel>();
        BindShared<IPlayerModel, PlayerModel>();
        BindShared<IGameModel, GameModel>();
        BindShared<IVehicleModel, VehicleModel>();
        BindShared<IScreenModel, ScreenModel>();
        BindShared<ISceneModel, SceneModel>();
        // Logger() casts the bound logger to RecordingLogger without a check, so this binding and
        // that cast must change together.
        BindShared<IApplicationLogger, RecordingLogger>();
        // Pairs each view with the mediator that connects it to the context. A view used in a
        // driving test needs its pair here to take part in the run.
        Mediate<HudScreenView, HudScreenMediator>();
        Mediate<PauseScreenView, PauseScreenMediator>();
        Mediate<ThrottleView, ThrottleMediator>();
        Mediate<BrakeView, BrakeMediator>();
        Mediate<ReverseView, ReverseMediator>();
        Mediate<SteerView, SteerMediator>();
        Mediate<AccSteerView, AccSteerMediator>();
        Mediate<LevelView, LevelMediator>();
        Mediate<CheckPoint, CheckPointMediator>();
        Mediate<CoinView, CoinMediator>();
        Mediate<FinishPoint, FinishPointMediator>();
        Mediate<FailPlane, FailPlaneMediator>();
        Mediate<VehicleExplosionView, VehicleExplosionMediator>();
        Mediate<FallController, FallControllerMediator>();
        Mediate<CarLights, CarLightsMediator>();
        Mediate<CoinParticlesControllerView, CoinParticlesControllerMediator>();
        // Ties events to commands. Dispatching StartLevel in StartRun starts a run through this
        // entry, and an event without one here runs no command.
        On<StartLevelCommand>(GameEvent::StartLevel);
        On<RetryCommand>(GameEvent::Retry);
        On<PauseCommand>(GameEvent::Pause);
        On<ResumeCommand>(GameEvent::Resume);
        On<FailedCommand>(GameEvent::Failed);
        On<SuccessCommand>(GameEvent::Success);
        On<CheckPointCommand>(GameEvent::CheckPoint);
        On<ChangeCameraCommand>(GameEvent::ChangeCamera);
    }
};
class DrivingTestBootstrap final : public Bootstrap<DrivingTestContext> {};
// Registers the component that the fixture's scene text names. It is inline because several test
// files may include this header, and they must share one definition.
inline const Registered<DrivingTestBootstrap> kDrivingTestBootstrap;

/// A flat ground, the main camera with its rig, the start point, the real HUD and pause templates, and a car.
class DrivingTest : public EngineTest {
protected:
    // Main is built first because it holds the bootstrap, and with it the context that the later
    // lines ask for their models.
    DrivingTest() {
        Build(R"({"name": "Main", "components": {"DrivingTestBootstrap": {}}, "children": [
            {"name": "Canvas", "components": {"Canvas": {}, "CanvasScaler": {"referenceResolution": [1280, 720],
                "matchWidthOrHeight": 1}}, "children": [{"name": "Screens"}]}]})");
        // The box is 1 high and centred on -0.5, so its top lies at y = 0. It reaches 200 to each
        // side.
        Build(
            R"({"name": "Ground", "position": [0, -0.5, 0], "components": {"BoxCollider": {"size": [400, 1, 400]}}})");
        // The start point is where kCar is placed as well, at (0, 0.9, 0), so the car begins a run
        // where a retry would look for it.
        Build(R"({"name": "Level", "components": {"LevelView": {"StartPoint": "StartPoint"}},
                  "children": [{"name": "StartPoint", "position": [0, 0.9, 0]}]})");
        Build(R"({"name": "MainCamera", "include": "Driving/LevelCamera"})");
        RunFrames(1);
        // Stands in for the screen manager: a ChangeScreen event carries the GameElement to show,
        // and ShowScreen puts it up. The lambda needs no capture because ShowScreen is static.
        Ctx().GetDispatcher().AddListener(ScreenEvent::ChangeScreen, Listener(this, [](const Event& event) {
                                              ShowScreen(event.Data<GameElement>());
                                          }));
        // The list has a single level, and levels count from 1, so index 1 is that level. The list
        // is set before the index that refers to it.
        Levels().SetLevelList({Level(1)});
        Levels().SetCurrentLevelIndex(1);
        Player().SetLastLevelIndex(1);
        ParseVehicleCatalogue(kCatalogue, "Data/CarData.xml", Vehicles());
    }

    /// As the screen manager does, one screen at a time; a screen that another part of the game makes is a bare
    /// object of its name here.
    static void ShowScreen(GameElement element) {
        // Needs the Canvas and Screens objects of the constructor. The loop below ends when no
        // child is left, so it depends on DestroyNow taking each one out at once; a delayed
        // removal would keep it running.
        Transform& screens = Scenes::Find("Canvas")->FindChild("Screens")->GetTransform();
        while (screens.ChildCount() > 0) DestroyNow(Ref<SceneObject>(screens.Child(0).Owner()));
        // The enum's name serves twice: HudScreen becomes the template "GUI/HudScreen" and the
        // name of the object, which Shown() returns.
        const std::string name(EnumName(element));
        if (element == GameElement::HudScreen || element == GameElement::PauseScreen) {
            Instantiate(*Assets::Load<Template>("GUI/" + name), screens,
                        [&](SceneObject& copy) { copy.SetName(name); });
        } else {
            SceneObject::Create(name, screens);
        }
        // Set last, when the new screen is already in the scene, so the model never names one that
        // is still to be made.
        Get<IScreenModel>().SetCurrent(element);
    }

    // Makes a new level with each call, so a test may change one without touching another. The
    // best time of 30 is the stricter of the two limits, below the good time of 60.
    static std::shared_ptr<LevelVo> Level(int id) {
        auto level = std::make_shared<LevelVo>();
        level->Id = id;
        level->GoodTime = 60;
        level->BestTime = 30;
        level->SuccessCoinCount = 100;
        level->CollectableCoinCount = 2;
        level->PerfectBonusCoinCount = 50;
        level->CheckPointCount = 1;
        return level;
    }

    /// The car, placed and announced as the car load does, then the run started.
    SceneObject& StartRun() {
        // The tyres in kCar start kinematic and with their colliders off, so they ride along with
        // the wheels until a blast lets them go.
        SceneObject& car = Build(kCar);
        // The car and both loaded flags are in the models before StartLevel goes out, so the start
        // command finds them there.
        Vehicles().SetVehicle(car);
        SceneModel().SetCarLoaded(true);
        SceneModel().SetEnvironmentLoaded(true);
        Dispatch(GameEvent::StartLevel);
        // Gives the run two frames to get going before the test looks at it.
        RunFrames(2);
        return car;
    }

    // Looks the bootstrap up with each call and uses it without a check, so it works only while
    // the fixture's Main object is in the scene.
    static Context& Ctx() { return *Scenes::FindComponent<DrivingTestBootstrap>()->GetContext(); }
    template <class T>
    static T& Get() {
        return Ctx().GetInjector().Get<T>();
    }
    // The payload must hold the very type that the receiver asks for, such as GameElement for
    // ChangeScreen, since std::any does not convert.
    static void Dispatch(const EventKey& key, std::any data = {}) {
        Ctx().GetDispatcher().Dispatch(key, std::move(data));
    }
    static ILevelModel& Levels() { return Get<ILevelModel>(); }
    static IPlayerModel& Player() { return Get<IPlayerModel>(); }
    static IGameModel& Game() { return Get<IGameModel>(); }
    static IVehicleModel& Vehicles() { return Get<IVehicleModel>(); }
    static IScreenModel& Screens() { return Get<IScreenModel>(); }
    static ISceneModel& SceneModel() { return Get<ISceneModel>(); }
    static RecordingLogger& Logger() { return static_cast<RecordingLogger&>(Get<IApplicationLogger>()); }
    // Usable only after StartRun, which hands the car to the vehicle model.
    static VehicleController& Controller() { return *Vehicles().Vehicle()->Get<VehicleController>(); }
    static SceneObject& Hud() {
        Ref<HudScreenView> hud = Scenes::FindComponent<HudScreenView>();
        // Throws, so that a test without a HUD stops with a clear reason instead of using an empty
        // reference.
        if (!hud) throw Error("No HUD is shown");
        return hud->Owner();
    }
    /// The screen on show.
    static std::string Shown() {
        Transform& screens = Scenes::Find("Canvas")->FindChild("Screens")->GetTransform();
        // Takes the last child, the one added latest, and gives an empty string when no screen is
        // up.
        return screens.ChildCount() >= 1 ? screens.Child(screens.ChildCount() - 1).Owner().Name() : "";
    }

    // One upgrade with four prices, 0 to 30, to match the four values that List writes.
    static std::string Upgrade(std::string_view type, std::string_view values) {
        return fmt::format(
            "<item><Type>{}</Type><PropertyValues>{}</PropertyValues><PriceList><data>0</data>"
            "<data>10</data><data>20</data><data>30</data></PriceList></item>",
            type, values);
    }
    // Repeats one value for four steps, so an upgrade does not change how the car drives:
    // List(1800) writes 1800 four times.
    static std::string List(float value) {
        return fmt::format("<item><data>{0}</data><data>{0}</data><data>{0}</data><data>{0}</data></item>", value);
    }
    // Upgrade and List have to be declared above, because the initializer of a static member sees
    // only what comes before it. Engine is given two lists, 2200 and 0.5, and the others one each.
    // The mass of 1200 and the 2200 agree with the mass and maxDriveForce of kCar.
    inline static const std::string kCatalogue = fmt::format(
        "<?xml version=\"1.0\"?><Cars><Vehicle><Id>1</Id><Name>Truck</Name><Price>0</Price><Mass>1200</Mass>"
        "<UpdrageList>{}{}{}</UpdrageList></Vehicle></Cars>",
        Upgrade("Engine", List(2200) + List(0.5f)), Upgrade("Brakes", List(1800)), Upgrade("Tires", List(1)));

    // A four-wheeled car tagged "Player", with a crash sensor on its roof and tyres that a blast throws off.
    static constexpr const char* kCar = R"({"name": "Car", "tag": "Player", "position": [0, 0.9, 0], "components": {
        "Rigidbody": {"mass": 1200, "customCenterOfMass": true, "centerOfMass": [0, 0, 0]},
        "BoxCollider": {"size": [1.8, 0.8, 4], "center": [0, 0.4, 0]},
        "VehicleController": {"maxDriveForce": 2200}, "VehicleAudio": {},
        "VehicleViewConfig": {"viewDistance": 8, "viewHeight": 3},
        "HazardLightSystem": {}},
      "children": [
        {"name": "Sensor", "position": [0, 1.2, 0], "components": {
          "BoxCollider": {"isTrigger": true, "size": [1.4, 0.3, 3]},
          "VehicleExplosionView": {"vehicleController": "Car", "BodyCollider": "Car", "mRigidBody": "Car",
            "mVehicleAudio": "Car", "ExplosionParticleRig": "Boom", "ExplosionSFX": "Bang",
            "Tyres": ["TyreFL", "TyreFR", "TyreRL", "TyreRR"],
            "WheelColliders": ["WheelFL", "WheelFR", "WheelRL", "WheelRR"]}}},
        {"name": "Boom", "include": "Driving/CarExplosion"},
        {"name": "WheelFL", "position": [-0.85, 0.1, 1.35], "components": {"WheelCollider": {"steers": true}},
         "children": [{"name": "TyreFL", "components": {"SphereCollider": {"enabled": false, "radius": 0.42}, "Rigidbody": {"isKinematic": true, "mass": 20}}}]},
        {"name": "WheelFR", "position": [0.85, 0.1, 1.35], "components": {"WheelCollider": {"steers": true}},
         "children": [{"name": "TyreFR", "components": {"SphereCollider": {"enabled": false, "radius": 0.42}, "Rigidbody": {"isKinematic": true, "mass": 20}}}]},
        {"name": "WheelRL", "position": [-0.85, 0.1, -1.35], "components": {"WheelCollider": {}},
         "children": [{"name": "TyreRL", "components": {"SphereCollider": {"enabled": false, "radius": 0.42}, "Rigidbody": {"isKinematic": true, "mass": 20}}}]},
        {"name": "WheelRR", "position": [0.85, 0.1, -1.35], "components": {"WheelCollider": {}},
         "children": [{"name": "TyreRR", "components": {"SphereCollider": {"enabled": false, "radius": 0.42}, "Rigidbody": {"isKinematic": true, "mass": 20}}}]}]})";
};

}  // namespace dustline
