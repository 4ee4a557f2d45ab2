/*
 * Checks how JSON templates become objects: includes and overrides, references by name, handler
 * calls, lists, nested records and error messages. KitBadge describes one field of nearly every
 * supported kind, and that single description serves both reading from JSON and copying by
 * Instantiate. The fixture writes a bundle whose templates include one another, and the tests
 * build further JSON on top of it. Failures surface as an Error from building or reading, or as a
 * logged error when a handler call finds no receiver.
 */
#include "engine/scene/Template.h"

#include "engine/assets/Bundle.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Members.h"
#include "support/EngineTest.h"
#include "support/Zip.h"

namespace dustline {
namespace {

/// A plain record inside a component.
struct Spring {
    // These defaults matter to the tests: a record that names only damping must still end up with
    // a stiffness of 30.
    float stiffness = 30;
    float damping = 3.5f;
    void Describe(Members& members) {
        members.Field("stiffness", stiffness);
        members.Field("damping", damping);
    }
};

class KitBadge : public Component {
public:
    Spring spring;
    std::string label;
    float size = 1;
    Color tint;
    Ref<SceneObject> target;
    Ref<KitBadge> other;
    HandlerCall onPress;
    std::vector<int> numbers;
    LayerMask mask;

    // Not described, so neither JSON nor a copy sets these two; only the handlers change them.
    int presses = 0;
    int lastValue = 0;

    void Describe(Members& members) override {
        members.Field("label", label);
        members.Field("size", size);
        members.Field("tint", tint);
        members.Field("target", target);
        members.Field("other", other);
        members.Field("onPress", onPress);
        members.Field("numbers", numbers);
        members.Field("mask", mask);
        // A nested record is passed like any other field, and its own Describe supplies the inner
        // names.
        members.Field("spring", spring);
        members.Handler("OnPress", &KitBadge::OnPress);
        members.Handler("OnValue", &KitBadge::OnValue);
    }
    void OnPress() { ++presses; }
    void OnValue(int value) { lastValue = value; }
};
const Registered<KitBadge> kKitBadge;

// Has no fields or handlers, so it serves as a component to remove and as a sender that cannot
// answer a call itself.
class KitMarker : public Component {};
const Registered<KitMarker> kKitMarker;

/// Templates in a bundle of their own, "kit", beside the test.
class TemplateTest : public EngineTest {
protected:
    TemplateTest() {
        const std::string path = folder.Path() + "/kit.zip";
        // Wide includes Button, which gives a chain of two for tests to extend. Button holds two
        // objects called Label at different depths, so overrides must tell them apart by path.
        // Loop includes itself.
        WriteZip(path, {{"Button.json", R"({
                            "layer": "UI",
                            "components": {"KitBadge": {"label": "Plain", "size": 2, "numbers": [1, 2]}, "KitMarker": {}},
                            "children": [{"name": "Label", "components": {"KitBadge": {"label": "Text"}}},
                                         {"name": "Icon", "children": [{"name": "Label"}]}]})"},
                        {"Wide.json", R"({"include": "kit:Button", "scale": [2, 1, 1]})"},
                        {"Numbers.list.json", "[7, 8, 9]"},
                        {"Loop.json", R"({"include": "kit:Loop"})"}});
        bundle = Bundle::Open(path);
    }
    ~TemplateTest() override { bundle->Unload(); }

    std::shared_ptr<Bundle> bundle;
};

TEST_F(TemplateTest, AnIncludeIsOverriddenFieldByField) {
    // Values come from three layers: Button gives layer, size and numbers, Wide gives the scale,
    // and this text gives name, position and label. A null removes an included component, and
    // "KitBadge#2" addresses a second one of the same class, which is added because Button has
    // only one.
    SceneObject& retry = Build(R"({
        "name": "Retry", "include": "kit:Wide", "position": [0, 1, 0],
        "components": {"KitBadge": {"label": "Retry"}, "KitMarker": null, "KitBadge#2": {"size": 5}},
        "overrides": {"Label": {"active": false, "components": {"KitBadge": {"size": 3}}},
                      "Icon/Label": {"tag": "Deep"}},
        "children": [{"name": "Extra"}]})");
    EXPECT_EQ(retry.Name(), "Retry");
    EXPECT_EQ(retry.Layer(), LayerNamed("UI"));
    ExpectNear(retry.GetTransform().LocalScale(), {2, 1, 1});  // from the middle of the chain
    ExpectNear(retry.GetTransform().LocalPosition(), {0, 1, 0});

    // Search::All is needed to include badges on inactive objects, as Label is switched off here.
    // The root's own badges come first, in the order of its components.
    const std::vector<Ref<KitBadge>> badges = retry.GetAllInChildren<KitBadge>(Search::All);
    ASSERT_EQ(retry.Components().size(), 2u) << "KitMarker was removed, a second KitBadge added";
    EXPECT_EQ(badges[0]->label, "Retry");
    EXPECT_EQ(badges[0]->size, 2) << "what the includer leaves out stays";
    EXPECT_EQ(badges[0]->numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(badges[1]->size, 5);

    const Ref<SceneObject> label = retry.FindChild("Label");
    EXPECT_FALSE(label->ActiveSelf());
    EXPECT_EQ(label->Get<KitBadge>()->label, "Text");
    EXPECT_EQ(label->Get<KitBadge>()->size, 3);
    EXPECT_EQ(label->Layer(), LayerNamed("UI")) << "children take their parent's layer";
    EXPECT_EQ(retry.FindChild("Icon/Label")->Tag(), "Deep");
    // Label and Icon take places 0 and 1, so the added child is at 2.
    EXPECT_EQ(retry.GetTransform().Child(2).Owner().Name(), "Extra") << "own children follow the included ones";
}

TEST_F(TemplateTest, ReferencesLeadToTheNearestMatch) {
    // Title exists both beside Button and beside Side, so the same name must resolve differently
    // for each. The path "../../Side" climbs from Button to Panel, then to Root, and goes down to
    // Side. Side comes later in the text, so references can be resolved only after the objects are
    // made.
    SceneObject& root = Build(R"({"name": "Root", "children": [
        {"name": "Panel", "children": [
            {"name": "Title"},
            {"name": "Button", "components": {"KitBadge": {"target": "Title", "other": "../../Side", "onPress": {
                "handler": "OnValue", "argument": 4, "target": "Side"}}}}]},
        {"name": "Side", "components": {"KitBadge": {"target": "Title", "mask": ["UI", 0]}}},
        {"name": "Title"}]})");
    const Ref<KitBadge> button = root.FindChild("Panel/Button")->Get<KitBadge>();
    const Ref<KitBadge> side = root.FindChild("Side")->Get<KitBadge>();
    EXPECT_EQ(button->target, root.FindChild("Panel/Title")) << "the sibling's is nearer";
    EXPECT_EQ(side->target, root.FindChild("Title"));
    EXPECT_EQ(button->other, side);
    // The list mixes a layer name with a layer number; number 0 contributes the lowest bit, 1u.
    EXPECT_EQ(side->mask.bits, LayerMask::Of(LayerNamed("UI")).bits | 1u);

    // The sender is button, but the call names Side as its target and stores the argument 4, so
    // Side's badge receives 4.
    button->onPress.Invoke(*button);
    EXPECT_EQ(side->lastValue, 4);
}

TEST_F(TemplateTest, AHandlerGoesToTheNearestReceiverAbove) {
    SceneObject& root = Build(R"({"name": "Screen", "components": {"KitBadge": {}}, "children": [
        {"name": "Button", "components": {"KitMarker": {}}}]})");
    const Ref<KitBadge> screen = root.Get<KitBadge>();
    HandlerCall call{"OnPress"};
    // No target is stored, so the search starts at the sender's object. Its KitMarker has no such
    // handler, and the call climbs to the badge on Screen.
    call.Invoke(*root.FindChild("Button")->Get<KitMarker>());
    EXPECT_EQ(screen->presses, 1);
    HandlerCall{"OnValue"}.Invoke(*screen, 12);
    EXPECT_EQ(screen->lastValue, 12) << "without a stored argument the sender's value is passed";

    // A handler call that finds no receiver logs an error that names the handler, unlike the
    // message sent below.
    HandlerCall{"OnNothing"}.Invoke(*screen);
    EXPECT_TRUE(TakeError("OnNothing"));
    root.SendMessageUp("OnNothing");  // a message needs no receiver
}

TEST_F(TemplateTest, ListsAndCopiesShareOneDescription) {
    // The "@" form reads the list from a bundle file instead of the text itself. The tint gives
    // two hex digits per channel with alpha last, so 80 becomes 128 of 255.
    SceneObject& original = Build(R"({"name": "Counter", "components": {"KitBadge": {
        "numbers": "@kit:Numbers", "target": "Inner", "tint": "#ff000080"}},
        "children": [{"name": "Inner"}]})");
    const Ref<KitBadge> badge = original.Get<KitBadge>();
    EXPECT_EQ(badge->numbers, (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(badge->tint, (Color{1, 0, 0, 128 / 255.0f}));

    SceneObject& copy = Instantiate(original);
    EXPECT_EQ(copy.Name(), "Counter(Clone)");
    const Ref<KitBadge> copied = copy.Get<KitBadge>();
    EXPECT_EQ(copied->numbers, badge->numbers);
    // The reference was given as a name but is copied as a link to an object, so it has to be
    // redirected to the copy's own Inner.
    EXPECT_EQ(copied->target, copy.FindChild("Inner")) << "a reference inside the copy points into the copy";
    EXPECT_EQ(copy.FindChild("Inner")->Name(), "Inner");
}

TEST_F(TemplateTest, RecordsAreReadFieldByFieldAndCopied) {
    SceneObject& original = Build(R"({"components": {"KitBadge": {"spring": {"damping": 5}}}})");
    EXPECT_EQ(original.Get<KitBadge>()->spring.stiffness, 30) << "an unnamed field keeps its default";
    EXPECT_EQ(original.Get<KitBadge>()->spring.damping, 5);
    // The value 5 differs from the default 3.5, so this shows that the record was copied and not
    // just built anew.
    EXPECT_EQ(Instantiate(original).Get<KitBadge>()->spring.damping, 5);

    Spring loose;
    ReadRecord(loose, Json::Parse(R"({"stiffness": 12})"));
    EXPECT_EQ(loose.stiffness, 12);
    // The key is misspelled on purpose: an unknown name must raise an error instead of leaving the
    // field silently unchanged.
    EXPECT_THROW(ReadRecord(loose, Json::Parse(R"({"stifness": 12})")), Error);
}

TEST_F(TemplateTest, AMistakeNamesTheFileTheObjectAndTheCause) {
    struct Case {
        const char* json;
        // A fragment that the message must contain, which is either the path of the object, the
        // offending name or the kind of mistake.
        const char* cause;
    };
    const Case cases[] = {
        {R"({"name": "A", "children": [{"name": "B", "components": {"Nonesuch": {}}}]})", "A/B"},
        {R"({"components": {"KitBadge": {"sise": 1}}})", "sise"},
        {R"({"components": {"KitBadge": {"target": "Nowhere"}}})", "Nowhere"},
        {R"({"include": "kit:Loop"})", "circle"},
        {R"({"include": "kit:Missing"})", "Missing"},
        {R"({"overrides": {"Ghost": {}}})", "Ghost"},
        {R"({"layer": "NoSuchLayer"})", "NoSuchLayer"},
    };
    for (const Case& entry : cases) {
        try {
            Build(entry.json);
            // Reached only if Build accepts the faulty text. The loop then goes on, so one run
            // reports on each case.
            ADD_FAILURE() << "no error for " << entry.json;
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(entry.cause), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace dustline
