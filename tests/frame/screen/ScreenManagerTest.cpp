/*
 * Sends screen and panel events to a screen manager built from JSON and checks what ends up on the
 * canvas. The fixture writes a content folder with templates for some elements only, relaunches on
 * it and builds a context with the real screen model and mediator but a connection service that
 * merely counts. Each event is followed by a frame. Results are then read from two sides: the
 * model tells the current and previous element, the canvas children tell what is really there. The
 * standard panels are tested on the model itself, through its texts and callbacks.
 */
#include "frame/screen/ScreenManagerMediator.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "frame/screen/ScreenModel.h"
#include "mvc/Context.h"
#include "support/EngineTest.h"
#include "support/Zip.h"

namespace dustline {
namespace {

/// Counts the probes that the screen manager asks for.
class CountingConnection final : public INetConnectionService {
public:
    // Static because the context makes the service itself and the tests hold no instance. The
    // fixture sets it to zero, or counts would carry over from one test to the next.
    static inline int checks = 0;
    void Init(bool) override {}
    void Check() override { ++checks; }
    bool Auto() const override { return false; }
    void SetAuto(bool) override {}
    bool Available() const override { return true; }
    NetConnectionStatus Status() const override { return NetConnectionStatus::Reachable; }
};

class ScreenTestContext final : public Context {
public:
    using Context::Context;

protected:
    void MapBindings() override {
        BindShared<IScreenModel, ScreenModel>();
        BindShared<INetConnectionService, CountingConnection>();
        Mediate<ScreenManager, ScreenManagerMediator>();
    }
};
class ScreenTestBootstrap final : public Bootstrap<ScreenTestContext> {};
const Registered<ScreenTestBootstrap> kScreenTestBootstrap;

class ScreenManagerTest : public EngineTest {
protected:
    ScreenManagerTest() {
        const std::string content = folder.Path() + "/content";
        Files::CreateFolders(content);
        // Copied while the content folder is still the real one; after the relaunch below the same
        // call would name the new folder.
        Files::Replace(content + "/project.json", Files::Read(Application::ContentFolder() + "/project.json"));
        std::map<std::string, std::string> screens;
        // Elements left out here, such as ProfileScreen and RateUsPanel, have no template, and
        // tests rely on that.
        for (const char* name : {"LoadingScreen", "GarageScreen", "SettingsScreen", "LevelScreen", "HudScreen",
                                 "PauseScreen", "AlertPanel"}) {
            screens[std::string("GUI/") + name + ".json"] = "{}";
        }
        screens["Localisation/en.json"] = R"({"ConfirmButton": "OK", "ThanksButton": "No, thanks",
                                              "TryLaterTitle": "Try later", "TryLaterDescription": "Soon"})";
        WriteZip(content + "/resources.nimbi3d", screens);
        options.contentFolder = content;
        Relaunch();
        CountingConnection::checks = 0;
        // The order of the canvas children matters: Loader starts between Screens and Panels, and
        // a test reads its sibling index.
        Build(R"({"name": "Main", "components": {"ScreenTestBootstrap": {}}, "children": [
            {"name": "Canvas", "components": {"Canvas": {}, "CanvasScaler": {}, "ScreenManager": {
                "loadingIndicator": "Loader", "levelCamera": "LevelCamera", "screenContainer": "Screens",
                "panelContainer": "Panels"}},
             "children": [{"name": "Screens"}, {"name": "Loader", "active": false}, {"name": "Panels"}]},
            {"name": "LevelCamera", "components": {"Camera": {}}}]})");
        RunFrames(1);
    }

    IScreenModel& Screens() { return Context::First()->GetInjector().Get<IScreenModel>(); }
    // Runs a frame after the event so that the change is complete before a test counts children.
    void Change(GameElement element) {
        Context::First()->GetDispatcher().Dispatch(ScreenEvent::ChangeScreen, element);
        RunFrames(1);
    }
    void Open(GameElement element) {
        Context::First()->GetDispatcher().Dispatch(ScreenEvent::OpenPanel, element);
        RunFrames(1);
    }
    static int Count(std::string_view container) {
        return Scenes::Find("Canvas")->FindChild(container)->GetTransform().ChildCount();
    }
    // Gives a name only when exactly one screen is there. A leftover beside the new screen
    // therefore fails the comparison just as a missing one does.
    static std::string Shown() {
        Transform& screens = Scenes::Find("Canvas")->FindChild("Screens")->GetTransform();
        return screens.ChildCount() == 1 ? screens.Child(0).Owner().Name() : "";
    }
};

TEST_F(ScreenManagerTest, AScreenReplacesTheLastAndBackReturnsToTheOneBefore) {
    EXPECT_TRUE(Screens().Canvas());
    Change(GameElement::LoadingScreen);
    Change(GameElement::GarageScreen);
    EXPECT_EQ(Screens().Previous(), GameElement::None);  // the loading screen is never gone back to
    Open(GameElement::AlertPanel);
    Change(GameElement::GarageScreen);  // already shown: nothing changes and the panel stays
    EXPECT_EQ(Count("Panels"), 1);

    Change(GameElement::SettingsScreen);
    EXPECT_EQ(Count("Panels"), 0);
    EXPECT_EQ(Shown(), "SettingsScreen(Clone)");
    Change(GameElement::Back);
    EXPECT_EQ(Shown(), "GarageScreen(Clone)");
    // Going back swaps current and previous, so a second Back returns to the settings.
    EXPECT_EQ(Screens().Previous(), GameElement::SettingsScreen);
    Change(GameElement::Back);
    EXPECT_EQ(Screens().Current(), GameElement::SettingsScreen);
}

TEST_F(ScreenManagerTest, AScreenWithoutATemplateBuildsTheShownOneAgain) {
    Change(GameElement::LoadingScreen);
    Change(GameElement::GarageScreen);
    Change(GameElement::Back);  // to None, which has no template
    EXPECT_EQ(Shown(), "GarageScreen(Clone)");
    // The rebuild counts as a change: the previous element was None and is now the garage itself.
    EXPECT_EQ(Screens().Previous(), GameElement::GarageScreen);
    // The same fallback holds for a screen asked for by name, and the model keeps naming what is
    // really shown.
    Change(GameElement::ProfileScreen);
    EXPECT_EQ(Shown(), "GarageScreen(Clone)");
    EXPECT_EQ(Screens().Current(), GameElement::GarageScreen);
}

TEST_F(ScreenManagerTest, TheRunsOwnScreensAreNotProbedAndTheLevelMapHasItsOwnCamera) {
    const Ref<Camera> levelCamera = Scenes::Find("LevelCamera")->Get<Camera>();
    const Ref<CanvasScaler> scaler = Scenes::Find("Canvas")->Get<CanvasScaler>();
    Change(GameElement::LoadingScreen);
    EXPECT_EQ(CountingConnection::checks, 1);
    Change(GameElement::LevelScreen);
    // The level screen turns the camera off and sets the scaler to 0.5, the HUD turns it on and
    // sets 1, so both have to be set at each change.
    EXPECT_FALSE(levelCamera->Enabled());
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.5f);
    Change(GameElement::HudScreen);
    EXPECT_TRUE(levelCamera->Enabled());
    EXPECT_EQ(scaler->matchWidthOrHeight, 1);
    // One probe each for the loading, level and HUD screens; the pause screen then adds none.
    EXPECT_EQ(CountingConnection::checks, 3);
    Change(GameElement::PauseScreen);
    EXPECT_EQ(CountingConnection::checks, 3);
    EXPECT_EQ(Shown(), "PauseScreen(Clone)");
}

TEST_F(ScreenManagerTest, PanelsStackUntilTheNextScreenAndTheLoaderShowsOverTheScreen) {
    Change(GameElement::GarageScreen);
    Open(GameElement::AlertPanel);
    Open(GameElement::AlertPanel);
    Open(GameElement::RateUsPanel);  // no template: nothing opens
    EXPECT_EQ(Count("Panels"), 2);
    EXPECT_TRUE(Logged("<<AlertPanel>>"));

    Context::First()->GetDispatcher().Dispatch(ScreenEvent::ShowLoader);
    const Ref<SceneObject> loader = Scenes::Find("Canvas")->FindChild("Loader");
    EXPECT_TRUE(loader->ActiveSelf());
    // Screens is at 0 and Panels at 2, so the loader lies over the screen and under the panels.
    EXPECT_EQ(loader->GetTransform().SiblingIndex(), 1);
    // A change of screen hides the loader by itself; no further event is sent for it.
    Change(GameElement::SettingsScreen);
    EXPECT_FALSE(loader->ActiveSelf());
    EXPECT_EQ(Count("Panels"), 0);
}

TEST_F(ScreenManagerTest, StandardPanelsTakeTheirContentAndOpen) {
    std::vector<GameElement> opened;
    std::vector<GameEvent> sent;
    Dispatcher& dispatcher = Context::First()->GetDispatcher();
    dispatcher.AddListener(ScreenEvent::OpenPanel,
                           Listener(this, [&](const Event& event) { opened.push_back(event.Data<GameElement>()); }));
    for (GameEvent event : {GameEvent::LoadGarage, GameEvent::BuyFuel}) {
        // The event is captured by value, as the loop variable is gone by the time the listener
        // runs.
        dispatcher.AddListener(event, Listener(&sent, [&, event](const Event&) { sent.push_back(event); }));
    }
    IScreenModel& model = Screens();
    int confirmed = 0;
    model.ShowEarnCoinPanel([&] { ++confirmed; });
    EXPECT_EQ(model.PanelName(), PanelName::WatchVideo);
    // OnConfirm returns the stored callback; the second pair of parentheses calls it.
    model.OnConfirm()();
    model.OnCancel()();  // does nothing
    EXPECT_EQ(confirmed, 1);

    // Title and description are passed as localisation keys and come back as the texts of en.json.
    model.ShowBasicAlert("TryLaterTitle", "TryLaterDescription");
    EXPECT_EQ(model.Icon(), "infoIcon");
    EXPECT_EQ(model.Title(), "Try later");
    EXPECT_EQ(model.Description(), "Soon");
    EXPECT_EQ(model.CancelButtonLabel(), "No, thanks");

    model.ShowBuyFuelPanel(150, GameEvent::Retry);
    EXPECT_EQ(model.ButtonLabel(), "150");
    // Confirming sends BuyFuel and cancelling sends LoadGarage, in that order in the list below.
    model.OnConfirm()();
    model.OnCancel()();
    // Clearing leaves callbacks that can still be called but do nothing, so a late confirm adds no
    // third event.
    model.ClearCallbacks();
    model.OnConfirm()();
    EXPECT_EQ(opened, (std::vector{GameElement::WatchAdPanel, GameElement::ConfirmPanel, GameElement::FillTankPanel}));
    EXPECT_EQ(sent, (std::vector{GameEvent::BuyFuel, GameEvent::LoadGarage}));
}

}  // namespace
}  // namespace dustline
