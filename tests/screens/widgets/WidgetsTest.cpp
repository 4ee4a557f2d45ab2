#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/VirtualDevice.h"
#include "engine/localisation/Localisation.h"
#include "engine/scene/Members.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "screens/widgets/Layouts.h"
#include "screens/widgets/ScoreText.h"
#include "screens/widgets/Translate.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

/// Counts the "NextAnimation" messages that reach it.
class AnimationListener final : public Component {
public:
    int heard = 0;
    void Describe(Members& members) override { members.Handler("NextAnimation", &AnimationListener::Heard); }
    void Heard() { ++heard; }
};
const Registered<AnimationListener> kAnimationListener;

using WidgetsTest = EngineTest;

TEST_F(WidgetsTest, ARowCentresItsActiveChildrenAndClosesUpOverInactiveOnes) {
    SceneObject& row = Build(R"({"name": "Row", "components": {"Canvas": {}, "VerticallyCenterChildren": {}},
        "children": [
          {"name": "A", "components": {"RectLayout": {"sizeDelta": [100, 10]}}},
          {"name": "Off", "active": false, "components": {"RectLayout": {"sizeDelta": [500, 10]}}},
          {"name": "B", "components": {"RectLayout": {"sizeDelta": [50, 10]}}},
          {"name": "C", "components": {"RectLayout": {"sizeDelta": [100, 10]}}}]})");
    RunFrames(1);
    for (const auto& [name, x] : {std::pair{"A", -140.f}, {"B", -25.f}, {"C", 40.f}})
        EXPECT_FLOAT_EQ(row.FindChild(name)->Get<RectLayout>()->anchoredPosition.x, x) << name;
    EXPECT_FLOAT_EQ(row.FindChild("Off")->Get<RectLayout>()->anchoredPosition.x, 0);

    SceneObject& column = Build(R"({"name": "Column", "components": {"Canvas": {}, "HorizontallyCenterChildren": {}},
        "children": [{"name": "Top", "components": {"RectLayout": {"sizeDelta": [10, 100]}}},
                     {"name": "Bottom", "components": {"RectLayout": {"sizeDelta": [10, 50]}}}]})");
    RunFrames(1);
    EXPECT_FLOAT_EQ(column.FindChild("Top")->Get<RectLayout>()->anchoredPosition.y, 82.5f);
    EXPECT_FLOAT_EQ(column.FindChild("Bottom")->Get<RectLayout>()->anchoredPosition.y, -32.5f);
}

TEST_F(WidgetsTest, ACounterAtItsTargetFinishesAtOnceAndOneBelowTicksUpToIt) {
    SceneObject& root = Build(R"({"name": "Root", "components": {"Canvas": {}, "AnimationListener": {}},
        "children": [{"name": "Counter", "components": {
          "Label": {"text": "start", "color": "#ffffff"},
          "ScoreText": {"EndColor": "#ff0000", "ChangeColor": true, "PreText": "x", "PostText": "/30"}}}]})");
    RunFrames(1);
    const Ref<ScoreText> counter = root.FindChild("Counter")->Get<ScoreText>();
    const Ref<Label> label = counter->Owner().Get<Label>();
    const Ref<AnimationListener> listener = root.Get<AnimationListener>();
    counter->Play();
    EXPECT_EQ(listener->heard, 1);
    EXPECT_EQ(label->Text(), "start");  // no counting, so no new text
    EXPECT_EQ(label->color, Color(1, 0, 0, 1));

    counter->SetValue(100);
    counter->Play();
    int frames = 0;
    while (counter->Animating() && frames < 100) {
        RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 26);  // 30 % of the gap a frame
    EXPECT_EQ(label->Text(), "x100/30");
    EXPECT_EQ(listener->heard, 2);

    counter->SetValue(200);
    counter->Play();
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
    EXPECT_EQ(level->Text(), "Level");
    EXPECT_EQ(missing->Text(), "NoSuchKey");  // outside Arabic, what the texts answer
    Localisation::SetLanguage("ar");
    missing->SetText("as authored");
    Localisation::SetLanguage("ar");
    EXPECT_EQ(level->Text(), Localisation::Text("Level"));
    EXPECT_NE(level->Text(), "Level");
    EXPECT_EQ(missing->Text(), "as authored");
    Localisation::SetLanguage("de");
    root.FindChild("Level")->Get<Translate>()->SetKey("RetryButton");
    EXPECT_EQ(level->Text(), "Nochmal");
}

TEST_F(WidgetsTest, ASwipeCountsOnlyPastThirtyPixels) {
    SceneObject& object = Build(R"({"name": "Swipe", "components": {"SwipeDetector": {}}})");
    std::vector<float> swipes;
    object.Get<SwipeDetector>()->OnSwipe = [&swipes](float dx) { swipes.push_back(dx); };
    for (const float dx : {30.f, 31.f, -40.f}) {
        VirtualDevice::PointerDown(0, {300, 200});
        RunFrames(1);
        VirtualDevice::PointerUp(0, {300 + dx, 200});
        RunFrames(1);
    }
    EXPECT_EQ(swipes, (std::vector<float>{31, -40}));
}

}  // namespace
}  // namespace dustline
