/*
 * Runs the small screen widgets in scenes built from JSON text. The usual path is to build a
 * scene, run a frame so that the components start and lay themselves out, change a value, a
 * language or a pointer, and read the result from the components. The language is set through
 * Localisation, which the widgets follow without being told one by one. Positions are compared
 * either as anchored values or, for mirroring, as rectangles on the screen.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualDevice.h"
#include "engine/localisation/Localisation.h"
#include "engine/scene/Members.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "screens/widgets/Layouts.h"
#include "screens/widgets/RightToLeft.h"
#include "screens/widgets/ScoreText.h"
#include "screens/widgets/Translate.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

/// Counts the "NextAnimation" messages that reach it.
class AnimationListener final : public Component {
public:
    int heard = 0;
    // The message is sent by name, so the handler must be registered under exactly this text.
    void Describe(Members& members) override { members.Handler("NextAnimation", &AnimationListener::Heard); }
    void Heard() { ++heard; }
};
const Registered<AnimationListener> kAnimationListener;

using WidgetsTest = EngineTest;

// Inactive children take neither room nor a gap, and their position is left alone.
TEST_F(WidgetsTest, ARowCentresItsActiveChildrenAndClosesUpOverInactiveOnes) {
    SceneObject& row = Build(R"({"name": "Row", "components": {"Canvas": {}, "VerticallyCenterChildren": {}},
        "children": [
          {"name": "A", "components": {"RectLayout": {"sizeDelta": [100, 10]}}},
          {"name": "Off", "active": false, "components": {"RectLayout": {"sizeDelta": [500, 10]}}},
          {"name": "B", "components": {"RectLayout": {"sizeDelta": [50, 10]}}},
          {"name": "C", "components": {"RectLayout": {"sizeDelta": [100, 10]}}}]})");
    RunFrames(1);
    // The widths 100, 50 and 100 with two gaps of 15 make 280, so the row starts at -140. A ends
    // at -40, B runs from -25 to 25 and C starts at 40: x is the left edge of a child.
    for (const auto& [name, x] : {std::pair{"A", -140.f}, {"B", -25.f}, {"C", 40.f}})
        EXPECT_FLOAT_EQ(row.FindChild(name)->Get<RectLayout>()->anchoredPosition.x, x) << name;
    EXPECT_FLOAT_EQ(row.FindChild("Off")->Get<RectLayout>()->anchoredPosition.x, 0);

    SceneObject& column = Build(R"({"name": "Column", "components": {"Canvas": {}, "HorizontallyCenterChildren": {}},
        "children": [{"name": "Top", "components": {"RectLayout": {"sizeDelta": [10, 100]}}},
                     {"name": "Bottom", "components": {"RectLayout": {"sizeDelta": [10, 50]}}}]})");
    RunFrames(1);
    // Here y is the top edge. 100 + 15 + 50 makes 165, so the column starts at 82.5, and the
    // second child at 82.5 - 100 - 15 = -32.5.
    EXPECT_FLOAT_EQ(column.FindChild("Top")->Get<RectLayout>()->anchoredPosition.y, 82.5f);
    EXPECT_FLOAT_EQ(column.FindChild("Bottom")->Get<RectLayout>()->anchoredPosition.y, -32.5f);
}

TEST_F(WidgetsTest, ACounterAtItsTargetFinishesAtOnceAndOneBelowTicksUpToIt) {
    // The listener sits on the parent, so the counter's message has to travel up from the child to
    // be heard.
    SceneObject& root = Build(R"({"name": "Root", "components": {"Canvas": {}, "AnimationListener": {}},
        "children": [{"name": "Counter", "components": {
          "Label": {"text": "start", "color": "#ffffff"},
          "ScoreText": {"EndColor": "#ff0000", "ChangeColor": true, "PreText": "x", "PostText": "/30"}}}]})");
    RunFrames(1);
    const Ref<ScoreText> counter = root.FindChild("Counter")->Get<ScoreText>();
    const Ref<Label> label = counter->Owner().Get<Label>();
    const Ref<AnimationListener> listener = root.Get<AnimationListener>();
    // The counter has been given no value yet, so it already stands at its target. Play still
    // reports the end and applies the end colour, because whatever waits for the message would
    // otherwise never go on.
    counter->Play();
    EXPECT_EQ(listener->heard, 1);
    EXPECT_EQ(label->Text(), "start");  // no counting, so no new text
    EXPECT_EQ(label->color, Color(1, 0, 0, 1));

    counter->SetValue(100);
    counter->Play();
    int frames = 0;
    // The limit of 100 frames ends the test if the counter never settles.
    while (counter->Animating() && frames < 100) {
        RunFrames(1);
        ++frames;
    }
    // From 0 to 100 the gap left after n frames is 100 x 0.7^n: about 0.013 after 25 frames and
    // 0.009 after 26.
    EXPECT_EQ(frames, 26);  // 30 % of the gap a frame
    EXPECT_EQ(label->Text(), "x100/30");
    EXPECT_EQ(listener->heard, 2);

    counter->SetValue(200);
    counter->Play();
    // The scale is set after Play, so the counter is already running towards 200 when time stops.
    // With no time passing it must stay at 100, however many frames are drawn.
    Time::SetScale(0);
    RunFrames(5);
    EXPECT_FLOAT_EQ(counter->Value(), 100);
}

TEST_F(WidgetsTest, ATranslatedLabelFollowsTheLanguageAndArabicKeepsWhatItLacks) {
    SceneObject& root = Build(R"({"name": "Root", "components": {"Canvas": {}}, "children": [
        {"name": "Level", "components": {"Label": {}, "Translate": {}}},
        {"name": "Missing", "components": {"Label": {"text": "as authored"}, "Translate": {"Key": "NoSuchKey"}}}]})");
    RunFrames(1);
    const Ref<Label> level = root.FindChild("Level")->Get<Label>();
    const Ref<Label> missing = root.FindChild("Missing")->Get<Label>();
    // No Key is given here, and the text looked up is that of the object's own name.
    EXPECT_EQ(level->Text(), "Level");
    EXPECT_EQ(missing->Text(), "NoSuchKey");  // outside Arabic, what the texts answer
    Localisation::SetLanguage("ar");
    // The first frame replaced the authored text with the key, so it is written back before Arabic
    // is set again.
    missing->SetText("as authored");
    Localisation::SetLanguage("ar");
    EXPECT_EQ(level->Text(), Localisation::Text("Level"));
    // Without this line the check above would also pass if Arabic had no text for the key and
    // answered the key itself.
    EXPECT_NE(level->Text(), "Level");
    EXPECT_EQ(missing->Text(), "as authored");
    Localisation::SetLanguage("de");
    // A new key takes effect at once, as no frame runs before the text is read.
    root.FindChild("Level")->Get<Translate>()->SetKey("RetryButton");
    EXPECT_EQ(level->Text(), "Nochmal");
}

TEST_F(WidgetsTest, AScreenTurnsRoundForArabicAndBackButKeepsWhatAsksToStay) {
    // The root's component mirrors the whole tree. The children cover the different cases: a
    // corner anchor, a stretched band, a layout group, a slider, a picture that turns over and a
    // branch that stays.
    SceneObject& root = Build(R"({"name": "Root", "components": {"Canvas": {}, "RightToLeft": {}}, "children": [
        {"name": "Corner", "components": {"RectLayout": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                                         "anchoredPosition": [20, -20], "sizeDelta": [100, 50]},
                                          "Label": {"text": "x", "alignment": "MiddleLeft"}}},
        {"name": "Band", "components": {"RectLayout": {"anchorMin": [0.1, 0], "anchorMax": [0.4, 0.2],
                                                       "sizeDelta": [-10, 0]}}},
        {"name": "Row", "components": {"RectLayout": {"anchoredPosition": [-200, 0], "sizeDelta": [300, 40]},
                                       "HorizontalLayout": {"spacing": 10}},
         "children": [{"name": "First", "components": {"RectLayout": {"sizeDelta": [60, 40]}}},
                      {"name": "Second", "components": {"RectLayout": {"sizeDelta": [80, 40]}}}]},
        {"name": "Bar", "components": {"RectLayout": {"sizeDelta": [200, 20]}, "Slider": {}}},
        {"name": "Arrow", "components": {"RectLayout": {"anchoredPosition": [300, 0], "sizeDelta": [40, 40]},
                                         "RightToLeft": {"mode": "TurnOver"}}},
        {"name": "Kept", "components": {"RectLayout": {"anchoredPosition": [-300, 100], "sizeDelta": [40, 40]},
                                        "RightToLeft": {"mode": "Keep"}},
         "children": [{"name": "Inside", "components": {"RectLayout": {"anchoredPosition": [30, 0],
                                                                       "sizeDelta": [10, 10]}}}]}]})");
    RunFrames(1);
    const float width = Application::ScreenSize().x;
    // The path is looked up and measured again on each call, so the same lambda serves before and
    // after the change.
    auto rect = [&](const char* path) { return root.FindChild(path)->Get<RectLayout>()->ScreenRect(); };
    // Bar is left out because it is centred and would not move; its direction is checked instead.
    const std::vector<const char*> mirrored = {"Corner", "Band", "Row", "Row/First", "Row/Second", "Arrow"};
    std::vector<Rect> before;
    for (const char* path : mirrored) before.push_back(rect(path));
    const Rect kept = rect("Kept"), inside = rect("Kept/Inside");

    Localisation::SetLanguage("ar");
    // The layout group places its children during a frame, so the rectangles are read after one.
    RunFrames(1);
    EXPECT_TRUE(root.Get<RightToLeft>()->Mirrored());
    for (std::size_t i = 0; i < mirrored.size(); ++i) {
        // Mirroring swaps the edges: the new left edge is the screen width less the old right
        // edge. On a screen 1000 wide, a rectangle from 20 to 120 comes to lie from 880 to 980.
        EXPECT_NEAR(rect(mirrored[i]).min.x, width - before[i].max.x, 0.5f) << mirrored[i];
        EXPECT_NEAR(rect(mirrored[i]).max.x, width - before[i].min.x, 0.5f) << mirrored[i];
        EXPECT_NEAR(rect(mirrored[i]).min.y, before[i].min.y, 0.5f) << mirrored[i];
    }
    EXPECT_GT(rect("Row/First").min.x, rect("Row/Second").max.x) << "the row runs from the right";
    EXPECT_EQ(root.FindChild("Corner")->Get<Label>()->alignment, TextAnchor::MiddleRight);
    EXPECT_EQ(root.FindChild("Bar")->Get<Slider>()->direction, SliderDirection::RightToLeft);
    // TurnOver flips the picture itself, in addition to the mirrored place checked in the loop.
    EXPECT_EQ(root.FindChild("Arrow")->GetTransform().LocalScale().x, -1);
    // Compared exactly, as a kept branch must not be touched at all, and that holds for its
    // children too.
    EXPECT_EQ(rect("Kept").min.x, kept.min.x);
    EXPECT_EQ(rect("Kept/Inside").min.x, inside.min.x);

    Localisation::SetLanguage("de");  // another language read from the left gives it all back
    RunFrames(1);
    EXPECT_FALSE(root.Get<RightToLeft>()->Mirrored());
    for (std::size_t i = 0; i < mirrored.size(); ++i) EXPECT_NEAR(rect(mirrored[i]).min.x, before[i].min.x, 0.5f);
    EXPECT_EQ(root.FindChild("Arrow")->GetTransform().LocalScale().x, 1);
    EXPECT_EQ(root.FindChild("Corner")->Get<Label>()->alignment, TextAnchor::MiddleLeft);
}

TEST_F(WidgetsTest, ASwipeCountsOnlyPastThirtyPixels) {
    SceneObject& object = Build(R"({"name": "Swipe", "components": {"SwipeDetector": {}}})");
    std::vector<float> swipes;
    object.Get<SwipeDetector>()->OnSwipe = [&swipes](float dx) { swipes.push_back(dx); };
    // A move of exactly 30 does not count, 31 does, and -40 shows that the distance is measured
    // without its sign but reported with it.
    for (const float dx : {30.f, 31.f, -40.f}) {
        VirtualDevice::PointerDown(0, {300, 200});
        // A frame runs between press and release so that the detector sees them as two separate
        // steps.
        RunFrames(1);
        VirtualDevice::PointerUp(0, {300 + dx, 200});
        RunFrames(1);
    }
    EXPECT_EQ(swipes, (std::vector<float>{31, -40}));
}

}  // namespace
}  // namespace dustline
