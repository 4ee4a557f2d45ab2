/*
 * Drives the scene model with real bundle files in a temporary folder and checks which scene each
 * layer holds, which requests are refused and what a failed fetch leaves behind. The fixture
 * writes the bundles, builds a context that binds nothing but the scene model, and records opened
 * scenes and failure causes in the order they arrive. Loading spans several frames, so a test runs
 * frames until the model is idle, or until enough scenes have opened, before it compares. The path
 * and name rules for bundles are checked apart, without the fixture.
 */
#include "frame/scenes/SceneModel.h"

#include <gtest/gtest.h>

#include "engine/assets/Bundle.h"
#include "engine/scene/Scenes.h"
#include "frame/loading/LoadFailure.h"
#include "frame/scenes/BundlePaths.h"
#include "mvc/Context.h"
#include "support/EngineTest.h"
#include "support/Zip.h"

namespace dustline {
namespace {

/// The scene model alone, on a root of its own, as the main context binds it.
class SceneModelContext : public Context {
public:
    using Context::Context;

protected:
    void MapBindings() override { BindShared<ISceneModel, SceneModel>(); }
};
class SceneModelBootstrap : public Bootstrap<SceneModelContext> {};
// The fixture's JSON refers to this component by its name as text, so it has to be registered
// before the scene object is built.
const Registered<SceneModelBootstrap> kSceneModelBootstrap;

class SceneModelTest : public EngineTest {
protected:
    SceneModelTest() {
        // Set before the first request, so that fetches go to the bundles written here.
        BundlePaths::SetFolder(bundles.Path());
        for (const char* scene : {"Garage", "Route", "NewLevel", "Canyon"}) AddBundle(scene);
        SceneObject& root = Build(R"({"name": "Main", "components": {"SceneModelBootstrap": {}}})");
        Context& context = *root.Get<ContextRoot>()->GetContext();
        model = &context.GetInjector().Get<ISceneModel>();
        context.GetDispatcher().AddListener(LoadFailureEvent::Failed, Listener(this, [this](const Event& e) {
                                                failures.push_back(e.Data<LoadFailure>().cause);
                                            }));
        Scenes::Loaded().Connect(root, [this](const Scene& scene, LoadMode) { opened.push_back(scene.Name()); });
    }

    /// A bundle named after the scene in lower case, with one object named after it.
    void AddBundle(const std::string& scene, const std::string& file = "") {
        std::string lower = scene;
        for (char& c : lower) c = static_cast<char>(std::tolower(c));
        // A `file` of another name gives a bundle that opens but lacks its scene: "Broken" with
        // "SomethingElse" writes broken.nimbi3d holding SomethingElse.scene.json.
        WriteZip(bundles.Path() + "/" + lower + ".nimbi3d",
                 {{(file.empty() ? scene : file) + ".scene.json",
                   fmt::format(R"({{"objects": [{{"name": "{}Root"}}]}})", scene)}});
    }
    // Waits until no request is pending, then runs two more frames for the scene change to finish.
    // The comma expression runs them only if the wait succeeded, and a timeout gives false.
    bool Settled() {
        return RunUntil([this] { return !model->Busy(); }, 2) && (RunFrames(2), true);
    }

    Files::TemporaryFolder bundles;
    ISceneModel* model = nullptr;
    std::vector<std::string> failures;
    std::vector<std::string> opened;
};

TEST_F(SceneModelTest, ALayersSceneIsReplacedOnceTheNewBundleHasArrived) {
    EXPECT_TRUE(model->LoadScene("Garage", SceneLayer::Middle));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(model->LayerScene(SceneLayer::Middle), "Garage");
    EXPECT_TRUE(Scenes::Find("GarageRoot"));

    // The lower-case request still ends up as "Route" on the layer, since the first letter is
    // raised.
    EXPECT_TRUE(model->LoadScene("route", SceneLayer::Middle));
    EXPECT_TRUE(Scenes::Find("GarageRoot")) << "the old scene stays while the new bundle is fetched";
    ASSERT_TRUE(Settled());
    EXPECT_EQ(model->LayerScene(SceneLayer::Middle), "Route");
    EXPECT_FALSE(Scenes::Find("GarageRoot"));
    EXPECT_FALSE(Scenes::Named("Garage"));
    for (const auto& bundle : Bundle::Loaded()) EXPECT_NE(bundle->Name(), "garage") << "its bundle went with it";

    EXPECT_FALSE(model->LoadScene("Route", SceneLayer::Background)) << "Route and route are one bundle";
    EXPECT_TRUE(Logged("Already loaded."));
    // The refused request opened nothing, so two entries remain.
    EXPECT_EQ(opened, (std::vector<std::string>{"Garage", "Route"}));
}

TEST_F(SceneModelTest, OnlyTheSameLayerWithReloadLoadsASceneAgain) {
    ASSERT_TRUE(model->LoadScene("NewLevel", SceneLayer::Middle));
    ASSERT_TRUE(Settled());
    // The reference turns empty when its object is destroyed. That is how the test tells a scene
    // built again from one that merely stayed.
    const Ref<SceneObject> first = Scenes::Find("NewLevelRoot");
    ASSERT_TRUE(first);

    // Refused twice: on another layer, and on its own layer without the reload flag.
    EXPECT_FALSE(model->LoadScene("NewLevel", SceneLayer::Background));
    EXPECT_FALSE(model->LoadScene("NewLevel", SceneLayer::Middle));
    EXPECT_TRUE(model->LoadScene("NewLevel", SceneLayer::Middle, true));
    EXPECT_FALSE(model->Busy()) << "a reload fetches nothing";
    RunFrames(2);
    EXPECT_FALSE(first);
    EXPECT_TRUE(Scenes::Find("NewLevelRoot"));
    EXPECT_EQ(opened, (std::vector<std::string>{"NewLevel", "NewLevel"}));
}

TEST_F(SceneModelTest, RequestsAreServedOneAtATimeInTheOrderTheyCame) {
    EXPECT_TRUE(model->LoadScene("Garage", SceneLayer::Middle));
    EXPECT_TRUE(model->LoadScene("Canyon", SceneLayer::Background));
    // This replaces Garage, but only after Garage has been opened in its turn; a newer request for
    // the same layer does not cancel the older one.
    EXPECT_TRUE(model->LoadScene("route", SceneLayer::Middle));
    ASSERT_TRUE(RunUntil([this] { return opened.size() == 3; }, 3));
    EXPECT_EQ(opened, (std::vector<std::string>{"Garage", "Canyon", "Route"}));
    EXPECT_EQ(model->LayerScene(SceneLayer::Background), "Canyon");
    EXPECT_EQ(model->LayerScene(SceneLayer::Middle), "Route");

    model->Clear(SceneLayer::Background);
    // The second call meets a layer already empty and the next one a layer never filled. Neither
    // may disturb Route on the middle layer.
    model->Clear(SceneLayer::Background);
    model->Clear(SceneLayer::Foreground);
    RunFrames(1);
    EXPECT_EQ(model->LayerScene(SceneLayer::Background), "");
    EXPECT_FALSE(Scenes::Named("Canyon"));
    EXPECT_TRUE(Scenes::Named("Route"));
}

TEST_F(SceneModelTest, AFetchWithoutAUsableBundleKeepsTheLayerAndTheQueueGoesOn) {
    ASSERT_TRUE(model->LoadScene("Garage", SceneLayer::Middle));
    ASSERT_TRUE(Settled());
    // Three ways to fail follow: desert has no file, Broken opens but holds a scene of another
    // name, and damaged is no zip at all.
    AddBundle("Broken", "SomethingElse");
    Files::Replace(bundles.Path() + "/damaged.nimbi3d", "not a zip");

    EXPECT_TRUE(model->LoadScene("desert", SceneLayer::Middle));
    EXPECT_TRUE(model->LoadScene("Broken", SceneLayer::Middle));
    EXPECT_TRUE(model->LoadScene("damaged", SceneLayer::Middle));
    EXPECT_TRUE(model->LoadScene("Canyon", SceneLayer::Background));
    // Garage is the first of the two, so the second can only be Canyon, which stands last in the
    // queue behind the three failures.
    ASSERT_TRUE(RunUntil([this] { return opened.size() == 2; }, 3));
    RunFrames(2);

    EXPECT_TRUE(Logged("desert scene loading problem. no bundle"));
    EXPECT_TRUE(Logged("Broken scene loading problem. the bundle"));
    EXPECT_TRUE(Logged("damaged scene loading problem. the bundle"));
    ASSERT_EQ(failures.size(), 3u) << "each failure is reported to be shown";
    // Index 1 is Broken, as failures arrive in the order of the requests.
    EXPECT_NE(failures[1].find("holds no scene Broken"), std::string::npos) << failures[1];
    EXPECT_EQ(model->LayerScene(SceneLayer::Middle), "Garage");
    EXPECT_TRUE(Scenes::Find("GarageRoot"));
    EXPECT_EQ(model->LayerScene(SceneLayer::Background), "Canyon");
    EXPECT_EQ(opened, (std::vector<std::string>{"Garage", "Canyon"}));
}

TEST(BundlePathsTest, EachPlatformFindsItsBundlesInItsOwnFolder) {
    struct Case {
        RuntimePlatform platform;
        const char* path;
    };
    for (const Case& c : {Case{RuntimePlatform::Android, "jar:apk!/assets/Android/garage.nimbi3d"},
                          Case{RuntimePlatform::IPhone, "file://jar:apk!/assets/iOS/garage.nimbi3d"},
                          Case{RuntimePlatform::WebGL, "jar:apk!/assets/WebGL/garage.nimbi3d"},
                          Case{RuntimePlatform::Windows, "jar:apk!/assets/Windows/garage.nimbi3d"},
                          Case{RuntimePlatform::MacOS, "jar:apk!/assets/OSX/garage.nimbi3d"},
                          Case{RuntimePlatform::MacEditor, "file://jar:apk!/assets//garage.nimbi3d"},
                          Case{RuntimePlatform::Linux, "jar:apk!/assets//garage.nimbi3d"}}) {
        EXPECT_EQ(BundlePaths::GetAssetBundlePath("Garage", c.platform, "jar:apk!/assets"), c.path);
    }
    EXPECT_EQ(SceneNameOf("route"), "Route");
    // Only the first letter changes; the capital inside the name stays.
    EXPECT_EQ(SceneNameOf("NewLevel"), "NewLevel");
    EXPECT_EQ(SceneNameOf("a"), "A");
    EXPECT_EQ(SceneNameOf(""), "");
}

}  // namespace
}  // namespace dustline
