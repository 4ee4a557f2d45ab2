/*
 * Drives the user interface with simulated pointers, wheel and keys, and checks what the widgets
 * make of them. A test queues input on VirtualDevice, and RunFrames lets the engine process it;
 * the effects then show in the widgets or in ClickCounter, to which the screen's JSON wires its
 * buttons and slider by handler name. Coordinates are in pixels with the origin at the bottom
 * left, and the expected numbers follow from the sizes in that JSON.
 */
#include "engine/core/Application.h"
#include "engine/input/VirtualDevice.h"
#include "engine/scene/Members.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "support/EngineTest.h"

namespace dustline {

/// Counts the clicks that buttons wire to it, and the values that sliders send it.
class ClickCounter final : public Component {
public:
    int left = 0, right = 0;
    std::vector<float> values;

    // These names are what onClick and onValueChanged in the JSON refer to, so renaming one means
    // changing both places.
    void Describe(Members& members) override {
        members.Handler("OnLeft", &ClickCounter::OnLeft);
        members.Handler("OnRight", &ClickCounter::OnRight);
        members.Handler("OnValue", &ClickCounter::OnValue);
    }
    void OnLeft() { ++left; }
    void OnRight() { ++right; }
    void OnValue(float value) { values.push_back(value); }
};

namespace {

// Makes the component known by name, which has to happen before Build meets "ClickCounter" in the
// JSON.
const Registered<ClickCounter> kClickCounter;

// Two pedals at the bottom corners, a slider in the middle, a scrolling list and a field to type in, all at 1:1 on a
// 1280x720 screen.
constexpr std::string_view kScreen = R"({
  "name": "Screen",
  "components": {"Canvas": {}, "ClickCounter": {}},
  "children": [
    {"name": "Left", "components": {
      "RectLayout": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 200]},
      "Image": {}, "Button": {"onClick": "OnLeft"}}},
    {"name": "Right", "components": {
      "RectLayout": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [200, 200]},
      "Image": {}, "Button": {"onClick": "OnRight"}}},
    {"name": "Slider", "components": {
      "RectLayout": {"anchoredPosition": [0, 0], "sizeDelta": [400, 40]},
      "Image": {}, "Slider": {"minValue": 0, "maxValue": 10, "fillRect": "Fill", "onValueChanged": "OnValue"}},
     "children": [{"name": "Fill", "components": {
       "RectLayout": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "Image": {}}}]},
    {"name": "List", "components": {
      "RectLayout": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -120],
                     "sizeDelta": [300, 200]},
      "Image": {}, "RectMask": {}, "ScrollView": {"content": "Content"}},
     "children": [{"name": "Content", "components": {
        "RectLayout": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 600]},
        "VerticalLayout": {"fillAcross": true}},
       "children": [
         {"name": "Row", "components": {"RectLayout": {"sizeDelta": [0, 100]}, "Image": {}, "Button": {"onClick": "OnLeft"}},
          "children": [{"name": "Caption", "components": {"Label": {"text": "First"}}}]}]}]},
    {"name": "Field", "components": {
      "RectLayout": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [200, 50]},
      "Image": {}, "InputField": {"contentType": "Integer", "characterLimit": 4}}}
  ]
})";

class PointerEventsTest : public EngineTest {
protected:
    // Members are initialised in the order of their declaration, so screen has to stay above
    // counter, which is looked up in it. The frame comes after the screen size, so that the tests
    // start from a layout at 1280x720.
    PointerEventsTest() : screen(Build(kScreen)), counter(*screen.Get<ClickCounter>()) {
        Application::SetScreenSize({1280, 720});
        RunFrames(1);
    }

    // The path must lead to an object with a Button, because neither lookup is checked.
    Button& ButtonAt(std::string_view path) { return *screen.FindChild(path)->Get<Button>(); }

    SceneObject& screen;
    ClickCounter& counter;
};

TEST_F(PointerEventsTest, TwoFingersPressTwoButtonsAtOnce) {
    // Both points are the middles of their buttons, which span 0 to 200 and 1080 to 1280 across.
    VirtualDevice::PointerDown(1, {100, 100});
    VirtualDevice::PointerDown(2, {1180, 100});
    RunFrames(1);
    EXPECT_TRUE(ButtonAt("Left").IsPressed());
    EXPECT_TRUE(ButtonAt("Right").IsPressed());
    EXPECT_TRUE(Ui::PointerOverUi(1));
    EXPECT_TRUE(Ui::PointerOverUi(2));

    VirtualDevice::PointerUp(1, {100, 100});
    RunFrames(1);
    EXPECT_EQ(counter.left, 1);
    EXPECT_EQ(counter.right, 0);
    EXPECT_TRUE(ButtonAt("Right").IsPressed());

    // A finger that slides off its button lets it go without a click.
    VirtualDevice::PointerMove(2, {640, 300});
    // The point (640, 300) lies below the slider, which covers 340 to 380, so no widget is under
    // the finger.
    RunFrames(1);
    EXPECT_FALSE(ButtonAt("Right").IsPressed());
    VirtualDevice::PointerUp(2, {640, 300});
    RunFrames(2);
    EXPECT_EQ(counter.right, 0);
    EXPECT_FALSE(Ui::PointerOverUi(2));
}

TEST_F(PointerEventsTest, ACoveredButtonDoesNotGetTheTap) {
    // The panel lies on a canvas with a higher sort order and covers the button's middle at (100,
    // 100). Its image is fully transparent and still catches the pointer.
    SceneObject& cover = Build(R"({"name": "Cover", "components": {"Canvas": {"sortOrder": 5},
      "CanvasGroup": {}}, "children": [{"name": "Panel", "components": {
      "RectLayout": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [150, 150]},
      "Image": {"color": "#00000000"}}}]})");
    RunFrames(1);
    Button& left = ButtonAt("Left");
    EXPECT_FALSE(Ui::TapPoint(left.Owner()).has_value());  // its middle lies under the panel
    EXPECT_EQ(Ui::Raycast({100, 100})->Name(), "Panel");
    // Press and release are queued before a single frame has run, as with a very quick tap.
    VirtualDevice::PointerDown(0, {100, 100});
    VirtualDevice::PointerUp(0, {100, 100});
    RunFrames(2);
    EXPECT_EQ(counter.left, 0);

    // A group that lets the pointer through uncovers it.
    cover.Get<CanvasGroup>()->blocksRaycasts = false;
    // Asserted, because the lines below dereference the point.
    ASSERT_TRUE(Ui::TapPoint(left.Owner()).has_value());
    VirtualDevice::PointerDown(0, *Ui::TapPoint(left.Owner()));
    VirtualDevice::PointerUp(0, *Ui::TapPoint(left.Owner()));
    RunFrames(2);
    EXPECT_EQ(counter.left, 1);

    // Nor does a button that is switched off answer.
    left.interactable = false;
    VirtualDevice::PointerDown(0, {100, 100});
    VirtualDevice::PointerUp(0, {100, 100});
    RunFrames(2);
    EXPECT_EQ(counter.left, 1);
}

TEST_F(PointerEventsTest, ASliderFollowsThePressAndTheDrag) {
    Slider& slider = *screen.FindChild("Slider")->Get<Slider>();
    // The slider spans 440 to 840, so a press at 540 is 100 of 400 along and gives 2.5 of 10. The
    // press alone sets the value, without a drag.
    VirtualDevice::PointerDown(3, {440 + 100, 360});  // a quarter of the way along
    RunFrames(1);
    EXPECT_NEAR(slider.Value(), 2.5f, 1e-3f);
    VirtualDevice::PointerMove(3, {440 + 300, 380});
    RunFrames(1);
    EXPECT_NEAR(slider.Value(), 7.5f, 1e-3f);
    VirtualDevice::PointerMove(3, {1200, 380});  // beyond the end
    VirtualDevice::PointerUp(3, {1200, 380});
    RunFrames(2);
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    // One value for the press and one for each of the two moves; the release sends none.
    ASSERT_EQ(counter.values.size(), 3u);
    EXPECT_FLOAT_EQ(counter.values.back(), 10);
    // Brings the rectangles up to date, so that the fill is measured with the final value.
    Ui::Layout();
    EXPECT_NEAR(screen.FindChild("Slider/Fill")->Get<RectLayout>()->ScreenRect().max.x, 840, 0.01f);
}

TEST_F(PointerEventsTest, DraggingAListScrollsItInsteadOfClickingTheRowUnderTheFinger) {
    RectLayout& content = *screen.FindChild("List/Content")->Get<RectLayout>();
    // An empty name stands for a point where nothing is hit.
    const auto hitName = [](Vec2 at) {
        const Ref<SceneObject> hit = Ui::Raycast(at);
        return hit ? hit->Name() : std::string();
    };
    // The list shows the heights from 400 to 600, and the row, 100 high, fills its top half.
    EXPECT_EQ(hitName({640, 550}), "Row");
    VirtualDevice::PointerDown(4, {640, 550});
    RunFrames(1);
    // The distance covered before the drag begins does not scroll the list. Just the 50 of the
    // next move count, which puts the row between 550 and 650.
    VirtualDevice::PointerMove(4, {640, 700});  // the drag begins here
    RunFrames(1);
    VirtualDevice::PointerMove(4, {640, 750});
    RunFrames(1);
    // The row moved up by 50; what lies above the list's top at 600 is clipped away.
    EXPECT_EQ(hitName({640, 575}), "Row");
    EXPECT_EQ(hitName({640, 625}), "");

    EXPECT_TRUE(screen.FindChild("List/Content/Row/Caption")->Get<Label>()->Shown());
    VirtualDevice::PointerMove(4, {640, 3000});  // far beyond the end of the list
    VirtualDevice::PointerUp(4, {640, 3000});
    RunFrames(2);
    // The press began on the row, whose button would count a click on the left, but the drag has
    // taken it away from the button.
    EXPECT_EQ(counter.left, 0);
    EXPECT_NEAR(content.ScreenRect().max.y, 600 + 400, 0.01f);  // 600 of content in a view of 200
    EXPECT_FALSE(screen.FindChild("List/Content/Row/Caption")->Get<Label>()->Shown());  // scrolled out of view
    ScrollView& list = *screen.FindChild("List")->Get<ScrollView>();
    EXPECT_NEAR(list.ScrollPosition().y, 1, 1e-4f);

    // Three notches of the wheel over the list bring back 120 of it.
    VirtualDevice::PointerMove(0, {640, 500});
    VirtualDevice::Scroll(3);
    RunFrames(1);
    EXPECT_NEAR(list.ScrollPosition().y, 0.7f, 1e-4f);
}

TEST_F(PointerEventsTest, AFlickedListGlidesOnAndComesToRest) {
    ScrollView& list = *screen.FindChild("List")->Get<ScrollView>();
    VirtualDevice::PointerDown(4, {640, 550});
    VirtualDevice::PointerMove(4, {640, 570});
    RunFrames(1);
    VirtualDevice::PointerMove(4, {640, 590});  // the drag begins here
    RunFrames(1);
    VirtualDevice::PointerMove(4, {640, 600});
    VirtualDevice::PointerUp(4, {640, 600});
    RunFrames(1);
    const float released = list.ScrollPosition().y;
    EXPECT_GT(released, 10.0f / 400);  // the drag, and the first step of the glide
    RunFrames(5);
    const float gliding = list.ScrollPosition().y;
    EXPECT_GT(gliding, released);
    // Long enough for the glide to fade out. The position stays below 1, so the list stopped by
    // itself and not at its end.
    RunSeconds(3);
    const float resting = list.ScrollPosition().y;
    EXPECT_GT(resting, gliding);
    EXPECT_LT(resting, 1);
    RunFrames(5);
    // Compared exactly, because a glide at rest must stop altogether and not creep on by ever
    // smaller steps.
    EXPECT_EQ(list.ScrollPosition().y, resting);
}

TEST_F(PointerEventsTest, ATextFieldTakesTypingWhileItIsSelected) {
    InputField& field = *screen.FindChild("Field")->Get<InputField>();
    // Typed while nothing is selected, so it is lost: it does not turn up in the field after the
    // tap either.
    VirtualDevice::Type("12");
    RunFrames(1);
    EXPECT_EQ(field.Text(), "");
    // The field fills the top left corner, 200 wide and from 670 to 720 in height.
    VirtualDevice::PointerDown(0, {50, 700});
    VirtualDevice::PointerUp(0, {50, 700});
    RunFrames(2);
    EXPECT_EQ(Ui::Selected().Get(), &field.Owner());
    VirtualDevice::Type("-1x234");
    RunFrames(1);
    // The x is dropped without using up one of the four places, and the final 4 no longer fits.
    EXPECT_EQ(field.Text(), "-123");  // whole numbers only, four characters at most
    VirtualDevice::SetKey("Backspace", true);
    RunFrames(1);
    EXPECT_EQ(field.Text(), "-12");
    VirtualDevice::SetKey("Return", true);
    RunFrames(1);
    // Return ends the editing by clearing the selection.
    EXPECT_FALSE(Ui::Selected());
}

}  // namespace
}  // namespace dustline
