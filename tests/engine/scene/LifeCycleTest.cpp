/*
 * Checks when a component's callbacks run as its object is created, switched on and off, and
 * destroyed, and how references, errors and signals behave around destruction. Most tests attach
 * LifeRecorder, whose callbacks append "object.event" lines to the shared journal, and then
 * compare that journal with the expected sequence. The fixture empties the journal, so a test sees
 * just its own entries. Frames advance only through RunFrames, so whatever is expected before that
 * call must have happened immediately.
 */
#include <string>
#include <vector>

#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Signal.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

std::vector<std::string> journal;

/// Writes each call it gets into the journal, with its object's name.
class LifeRecorder : public Component {
public:
    // Makes OnUpdate throw before it writes its note, so a failed update leaves no journal entry.
    bool failUpdate = false;
    Ref<SceneObject> partner;
    std::string seenOnAssembled;

    void Describe(Members& members) override {
        members.Field("failUpdate", failUpdate);
        members.Field("partner", partner);
    }

private:
    void Note(const std::string& what) { journal.push_back(Name() + "." + what); }
    void OnCreate() override { Note("Created"); }
    void OnEnable() override { Note("Enabled"); }
    // Notes the call first, then stores what it saw of the partner in a field, so the journal
    // comparison stays independent of the partner check.
    void OnAssembled() override {
        Note("Assembled");
        // Everything loaded with it has been created by now.
        const Ref<LifeRecorder> other = partner ? partner->Get<LifeRecorder>() : nullptr;
        if (other) seenOnAssembled = other->Running() ? "partner running" : "partner not running";
    }
    void OnFirstFrame() override { Note("FirstFrame"); }
    void OnUpdate() override {
        if (failUpdate) throw Error("update of {} went wrong", Name());
        Note("Update");
    }
    void OnDisable() override { Note("Disabled"); }
    void OnDestroy() override { Note("Destroyed"); }
};
// Registration is what lets the JSON passed to Build name this class under "components".
const Registered<LifeRecorder> kLifeRecorder;

class LifeCycle : public EngineTest {
protected:
    LifeCycle() { journal.clear(); }
};

TEST_F(LifeCycle, CallsComeInOrderAcrossFrames) {
    SceneObject& object = SceneObject::Create("A");
    object.Add<LifeRecorder>();
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Created", "A.Enabled", "A.Assembled"}));
    RunFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Created", "A.Enabled", "A.Assembled", "A.FirstFrame", "A.Update"}));

    // From here deactivating gives Disabled and reactivating gives Enabled. No frame runs after
    // the reactivation, so no Update appears before destruction adds Disabled and Destroyed.
    journal.clear();
    object.SetActive(false);
    RunFrames(1);
    object.SetActive(true);  // created once only; no second first frame
    DestroyNow(object);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Disabled", "A.Enabled", "A.Disabled", "A.Destroyed"}));
}

TEST_F(LifeCycle, InactiveAndDisabledComponentsWaitForTheirTurn) {
    SceneObject& parent = SceneObject::Create("Parent");
    parent.SetActive(false);
    SceneObject& child = SceneObject::Create("Child", parent.GetTransform());
    LifeRecorder& recorder = child.Add<LifeRecorder>();
    recorder.SetEnabled(false);
    RunFrames(2);
    EXPECT_TRUE(journal.empty()) << "nothing comes to life below an inactive parent";

    parent.SetActive(true);
    // Enabled is absent because the component itself is still switched off: an active object is
    // enough for Created and Assembled, but not for Enabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"Child.Created", "Child.Assembled"}));
    recorder.SetEnabled(true);
    EXPECT_TRUE(recorder.Running());
    RunFrames(1);
    EXPECT_EQ(journal.back(), "Child.Update");
    EXPECT_EQ(journal[journal.size() - 2], "Child.FirstFrame");
}

TEST_F(LifeCycle, AssembledComesAfterEveryCreateOfABatch) {
    // First names a partner that stands later in the text, so the name can be resolved only once
    // both objects exist. If Assembled ran object by object, First would find its partner not
    // running.
    SceneObject& root = Build(R"({"name": "Root", "children": [
        {"name": "First", "components": {"LifeRecorder": {"partner": "Second"}}},
        {"name": "Second", "components": {"LifeRecorder": {}}}]})");
    EXPECT_EQ(journal, (std::vector<std::string>{"First.Created", "First.Enabled", "Second.Created", "Second.Enabled",
                                                 "First.Assembled", "Second.Assembled"}));
    EXPECT_EQ(root.FindChild("First")->Get<LifeRecorder>()->seenOnAssembled, "partner running");
}

TEST_F(LifeCycle, DestroyWaitsForTheEndOfTheFrameAndDestroyNowDoesNot) {
    SceneObject& later = SceneObject::Create("Later");
    SceneObject& child = SceneObject::Create("Child", later.GetTransform());
    const Ref<LifeRecorder> recorder = child.Add<LifeRecorder>();
    // Only queues the object, so both it and the child's component stay usable until the frame has
    // run.
    Destroy(later);
    EXPECT_TRUE(later.Alive());
    EXPECT_TRUE(recorder);
    RunFrames(1);
    EXPECT_FALSE(recorder) << "the child goes with its parent";

    SceneObject& now = SceneObject::Create("Now");
    // The reference is taken before the destruction, to show that an existing Ref turns empty by
    // itself.
    const Ref<SceneObject> reference = now;
    DestroyNow(now);
    EXPECT_FALSE(reference);
    EXPECT_EQ(Scenes::Find("Now"), nullptr);
    Destroy(reference);  // an empty reference is passed over
    RunFrames(1);
}

TEST_F(LifeCycle, UsingAnEmptyReferenceRaisesAnError) {
    Ref<LifeRecorder> never;
    // The arrow operator throws on an empty Ref, while Get() further down returns null without
    // throwing.
    EXPECT_THROW(never->Name(), Error);
    SceneObject& object = SceneObject::Create("Gone");
    const Ref<LifeRecorder> recorder = object.Add<LifeRecorder>();
    DestroyNow(object);
    EXPECT_EQ(recorder.Get(), nullptr);
    try {
        recorder->SetEnabled(true);
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        // The message has to name the referenced type, since an empty reference has no object left
        // to identify.
        EXPECT_NE(std::string(error.what()).find("LifeRecorder"), std::string::npos) << error.what();
    }
}

TEST_F(LifeCycle, AnErrorInACallbackEndsThatCallAlone) {
    SceneObject& failing = SceneObject::Create("Failing");
    // The flag stays set, so the update fails in both frames, yet the other object must still
    // reach two updates.
    failing.Add<LifeRecorder>().failUpdate = true;
    SceneObject::Create("Fine").Add<LifeRecorder>();
    RunFrames(2);
    EXPECT_TRUE(TakeError("update of Failing went wrong"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Fine.Update"), 2);
}

TEST_F(LifeCycle, ASignalSkipsAListenerDestroyedDuringItsDispatch) {
    Signal<int> signal;
    SceneObject& first = SceneObject::Create("First");
    SceneObject& second = SceneObject::Create("Second");
    std::vector<int> heard;
    // The transform passed to Connect ties the listener to that object's life. Emit(1) destroys
    // the second object before its turn, so -1 is never heard. Emit(2) asks for the same
    // destruction again, which must have no effect.
    signal.Connect(first.GetTransform(), [&](int value) {
        heard.push_back(value);
        DestroyNow(second);
    });
    signal.Connect(second.GetTransform(), [&](int value) { heard.push_back(-value); });
    signal.Emit(1);
    signal.Emit(2);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
}

TEST_F(LifeCycle, DestroyingFromInsideACallbackIsSafe) {
    // Each destroys the other as it goes: both go once.
    struct Pair : Component {
        Ref<SceneObject> other;
        int destroyed = 0;
        void OnDestroy() override {
            ++destroyed;
            DestroyNow(other);
            DestroyNow(Owner());
        }
    };
    SceneObject& a = SceneObject::Create("A");
    SceneObject& b = SceneObject::Create("B");
    Pair& pa = a.Add<Pair>();
    Pair& pb = b.Add<Pair>();
    pa.other = b;
    pb.other = a;
    // Destroying a calls pa, which destroys b. That calls pb, which asks for a again while a is
    // still going. Requests for an object already being destroyed must do nothing, or the two
    // would recurse without end.
    DestroyNow(a);
    EXPECT_EQ(pa.destroyed, 1);
    EXPECT_EQ(pb.destroyed, 1);
    // Checked before any frame runs, so both objects must already be out of the count.
    EXPECT_EQ(Scenes::ObjectCount(), 0);
    RunFrames(1);
}

}  // namespace
}  // namespace dustline
