/*
 * Checks loading, replacing and unloading of scenes, objects kept across loads, and suspension
 * behind an overlay. The fixture writes a small bundle of scene files and records each load result
 * through a listener that itself survives loads. SceneProbe counts callbacks in static members,
 * because the objects that carry it are made by the loader and not by the test. Requests only
 * queue work, so each test runs a frame before it looks at the outcome.
 */
#include "engine/scene/Scenes.h"

#include "engine/assets/Bundle.h"
#include "engine/core/Time.h"
#include "engine/scene/Members.h"
#include "engine/scene/World.h"
#include "support/EngineTest.h"
#include "support/Zip.h"

namespace dustline {
namespace {

/// Counts what a scene's objects go through.
class SceneProbe : public Component {
public:
    // Shared by all probes and kept between tests, so the fixture constructor has to reset them.
    static inline int created = 0, destroyed = 0, updates = 0, focusLosses = 0;
    static inline bool sawLights = false;
    std::string note;

    void Describe(Members& members) override { members.Field("note", note); }

private:
    void OnCreate() override {
        ++created;
        // Lights stands after Stage in the file, so finding it from Stage's component shows that
        // later objects were already there.
        if (note == "garage") sawLights = static_cast<bool>(Scenes::Find("Lights"));
        // Creates an object in the middle of loading, to test which scene it is assigned to.
        if (note == "spawn") SceneObject::Create("Spawned");
    }
    void OnDestroy() override { ++destroyed; }
    void OnUpdate() override { ++updates; }
    void OnFocusChanged(bool focused) override { focusLosses += focused ? 0 : 1; }
};
const Registered<SceneProbe> kSceneProbe;

class ScenesTest : public EngineTest {
protected:
    ScenesTest() {
        SceneProbe::created = SceneProbe::destroyed = SceneProbe::updates = SceneProbe::focusLosses = 0;
        SceneProbe::sawLights = false;
        const std::string path = folder.Path() + "/stages.zip";
        // Garage holds an inactive child, Route creates an object while it loads, and Broken is
        // cut off in the middle of its JSON so that parsing fails.
        WriteZip(path, {{"Garage.scene.json", R"({"objects": [
                            {"name": "Stage", "tag": "Respawn", "components": {"SceneProbe": {"note": "garage"}},
                             "children": [{"name": "Hidden", "active": false, "components": {"SceneProbe": {}}}]},
                            {"name": "Lights"}]})"},
                        {"Route.scene.json",
                         R"({"objects": [{"name": "Map", "components": {"SceneProbe": {"note": "spawn"}}}]})"},
                        {"Broken.scene.json", R"({"objects": [{"name": "X", )"}});
        bundle = Bundle::Open(path);
        listener = &SceneObject::Create("Listener").GetTransform();
        // Without this, the first load that replaces the other scenes would destroy the listener,
        // and later results would go unrecorded.
        Scenes::KeepAcrossLoads(listener->Owner());
        Scenes::Loaded().Connect(*listener, [this](const Scene& scene, LoadMode mode) {
            loads.push_back(scene.Name() + (mode == LoadMode::Alone ? " alone" : " additive"));
        });
        Scenes::LoadFailed().Connect(
            *listener, [this](const std::string& name, const std::string&) { loads.push_back(name + " failed"); });
    }
    ~ScenesTest() override { bundle->Unload(); }

    std::shared_ptr<Bundle> bundle;
    Transform* listener = nullptr;
    std::vector<std::string> loads;
};

TEST_F(ScenesTest, LoadsWaitForTheNextFrameAndComeInOrder) {
    SceneObject::Create("Old");
    Scenes::Load("Garage");
    Scenes::Load("Route", LoadMode::Additive);
    // Neither request has taken effect yet: the old object is still found and no load has been
    // reported.
    EXPECT_TRUE(Scenes::Find("Old"));
    EXPECT_TRUE(loads.empty());
    RunFrames(1);

    EXPECT_EQ(loads, (std::vector<std::string>{"Garage alone", "Route additive"}));
    EXPECT_FALSE(Scenes::Find("Old")) << "loading alone replaces the other scenes";
    EXPECT_EQ(Scenes::Active().Name(), "Garage");
    ASSERT_TRUE(Scenes::Named("Route"));
    EXPECT_EQ(Scenes::Named("Garage")->BuildIndex(), 1);
    EXPECT_EQ(SceneProbe::created, 2) << "the inactive child waits";
    EXPECT_TRUE(SceneProbe::sawLights) << "the whole scene is active before its first component is created";
    // Stage and Map are each updated once, so components loaded at the start of a frame take part
    // in that same frame.
    EXPECT_EQ(SceneProbe::updates, 2);
    EXPECT_EQ(Scenes::FindWithTag("Respawn"), Scenes::Find("Stage"));
    EXPECT_EQ(Scenes::FindComponents<SceneProbe>().size(), 2u);
    EXPECT_FALSE(Scenes::Find("Hidden")) << "searches see active objects only";
    EXPECT_EQ(Scenes::Find("Stage/Hidden"), nullptr);

    // Garage is the active scene at this point, yet the object belongs to Route, whose component
    // created it.
    EXPECT_EQ(Scenes::Find("Spawned")->GetScene(), Scenes::Named("Route"))
        << "what a loading scene makes goes into it, and goes with it";

    Scenes::Unload("Route");
    RunFrames(1);
    EXPECT_FALSE(Scenes::Find("Spawned"));
    // Only Map's probe is counted. Spawned carries none, and Garage stays loaded.
    EXPECT_EQ(SceneProbe::destroyed, 1);
    EXPECT_EQ(Scenes::Named("Route"), nullptr);
    // The count includes the inactive Hidden, unlike the searches above.
    EXPECT_EQ(Scenes::ObjectCount(), 4) << "Stage, Hidden, Lights and the kept listener";
}

TEST_F(ScenesTest, AMissingOrDamagedSceneKeepsTheOldOne) {
    Scenes::Load("Garage");
    RunFrames(1);
    // One name has no file and the other has an unreadable one. In both cases the failure must be
    // noticed before the current scene is given up.
    for (const char* name : {"Nowhere", "Broken"}) {
        Scenes::Load(name);
        RunFrames(1);
        EXPECT_TRUE(TakeError(std::string("\"") + name + "\" could not be loaded"));
        EXPECT_TRUE(Scenes::Find("Stage")) << name;
        EXPECT_EQ(Scenes::Active().Name(), "Garage");
    }
    EXPECT_EQ(loads, (std::vector<std::string>{"Garage alone", "Nowhere failed", "Broken failed"}));
    EXPECT_FALSE(Scenes::CanLoad("Nowhere"));
    EXPECT_TRUE(Scenes::CanLoad("Route"));
}

TEST_F(ScenesTest, KeptObjectsSurviveEveryLoad) {
    const Ref<SceneObject> parent = SceneObject::Create("Parent");
    SceneObject& child = SceneObject::Create("Child", parent->GetTransform());
    child.GetTransform().SetLocalPosition({1, 0, 0});
    // Keeping the child takes it out from under its parent, which is destroyed by the load. It
    // ends up top-level at the same world position.
    Scenes::KeepAcrossLoads(child);
    Scenes::Load("Garage");
    Scenes::Load("Route");
    // Both loads run in this one frame, in the order requested.
    RunFrames(1);
    EXPECT_FALSE(parent);
    ASSERT_TRUE(child.Alive());
    EXPECT_EQ(child.Parent(), nullptr);
    ExpectNear(child.GetTransform().Position(), {1, 0, 0});
    EXPECT_EQ(Scenes::Find("Child"), Ref<SceneObject>(child));
    EXPECT_EQ(loads.size(), 2u) << "the kept listener heard both";
}

TEST_F(ScenesTest, ASuspensionHoldsAllButItsOverlay) {
    Scenes::Load("Garage");
    RunFrames(1);
    SceneObject& overlay = SceneObject::Create("Card");
    overlay.Add<SceneProbe>();
    const int before = SceneProbe::updates;
    const float gameTime = Time::Now();
    Scenes::SuspendBehind(overlay);
    EXPECT_TRUE(Scenes::Suspended());
    // Stage's probe and the overlay's own probe each hear of the loss. Hidden's is inactive and
    // hears nothing.
    EXPECT_EQ(SceneProbe::focusLosses, 2);
    RunFrames(3);
    EXPECT_EQ(SceneProbe::updates, before + 3) << "only the card's probe is updated";
    EXPECT_EQ(Time::Now(), gameTime);

    Destroy(overlay);
    // The overlay goes at the end of the first frame, so a second one is needed for game time to
    // move on.
    RunFrames(2);
    EXPECT_FALSE(Scenes::Suspended());
    EXPECT_TRUE(World::Focused());
    EXPECT_GT(Time::Now(), gameTime);
}

}  // namespace
}  // namespace dustline
