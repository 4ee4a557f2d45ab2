/*
 * Runs short scripts through ScriptRunner on an engine and checks what the steps do to the scene,
 * the input, the clock and the printed output. The tests share the fixture's Play, which parses a
 * script, runs it with a new runner and keeps the reason of a failure. Small probe components
 * stand at the other end: one makes an object after a delay, one records which button was pressed,
 * one quits the game. A second Play goes on with the scene and input that the first left, until a
 * relaunch.
 */
#include "app/launcher/ScriptRunner.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Quality.h"
#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"

namespace dustline {

/// Shows an object named "Arrived" after half a second.
class ScriptProbe : public Component {
    void OnCreate() override { Run(Arrive()); }
    // A coroutine that gives control back to the engine while it waits, so the object appears in a
    // later frame and an until step has something to wait for.
    Routine Arrive() {
        co_await Seconds(0.5f);
        SceneObject::Create("Arrived");
    }
};
const Registered<ScriptProbe> kScriptProbe;

/// Notes which level button was tapped.
class ScriptLevelPicker : public Component {
public:
    std::vector<int> picked;
    // The string ties three places together: the buttons' onClick in kLevelScreen, the tap and
    // where steps, and this method. Renaming it in one place breaks the others.
    void Describe(Members& members) override { members.Handler("OnPick", &ScriptLevelPicker::OnPick); }
    void OnPick(int level) { picked.push_back(level); }
};
const Registered<ScriptLevelPicker> kScriptLevelPicker;

// Two level buttons side by side and a title; a cover hides the second button when it is shown.
constexpr std::string_view kLevelScreen = R"({
  "name": "LevelScreen",
  "components": {"Canvas": {}, "ScriptLevelPicker": {}},
  "children": [
    {"name": "Title", "components": {"RectLayout": {"anchoredPosition": [0, 200], "sizeDelta": [600, 80]},
                                     "Label": {"text": "Pick a level"}}},
    {"name": "One", "components": {"RectLayout": {"anchoredPosition": [-200, 0], "sizeDelta": [150, 150]},
      "Image": {}, "Button": {"onClick": {"handler": "OnPick", "argument": 1}}}},
    {"name": "Two", "components": {"RectLayout": {"anchoredPosition": [200, 0], "sizeDelta": [150, 150]},
      "Image": {}, "Button": {"onClick": {"handler": "OnPick", "argument": 2}}}},
    {"name": "Cover", "active": false, "components": {"RectLayout": {"anchoredPosition": [200, 0], "sizeDelta": [300, 300]},
      "Image": {}}}
  ]
})";

/// Asks the game to end on its first frame.
class ScriptQuitter : public Component {
    void OnUpdate() override { Application::Quit(); }
};
const Registered<ScriptQuitter> kScriptQuitter;

namespace {

class ScriptRunnerTest : public EngineTest {
protected:
    // The callback serves the relaunch step. It sets the start time before Relaunch, so that the
    // new engine begins with its clock moved by the given hours, and returns the engine to go on
    // with.
    bool Play(std::string_view script, bool strict = false) {
        ScriptRunner runner(*engine, out, strict, [this](double hours) -> Engine& {
            options.startTime = Time::UnixNow() + hours * 3600;
            Relaunch();
            return *engine;
        });
        // A step that is written wrongly makes ParseScript throw, so Play returns false only for a
        // script that parsed and then failed as it ran.
        const bool passed = runner.Run(ParseScript(script));
        failure = runner.Failure();
        return passed;
    }

    // Gathers the output of every Play in a test. A test that parses it whole as JSON must have
    // printed a single line by then.
    std::ostringstream out;
    std::string failure;
};

TEST_F(ScriptRunnerTest, UntilWaitsForAnObjectOrAComponentAndReportPrintsOneLine) {
    Build(R"({"name": "Probe", "components": {"ScriptProbe": {}}})");
    const std::int64_t start = Time::FrameCount();
    ASSERT_TRUE(Play("until ScriptProbe\nuntil Arrived 2\nreport\n")) << failure;
    // The margin accepts 15 to 19 frames.
    EXPECT_NEAR(static_cast<double>(Time::FrameCount() - start), 17, 2);  // half a second, then one more frame

    const std::string printed = out.str();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
    const Json report = Json::Parse(printed);
    EXPECT_EQ(report["objects"].AsInt(), Scenes::ObjectCount());
    EXPECT_EQ(report["errors"].AsInt(), 0);
    EXPECT_TRUE(report["car"].IsNull());
}

TEST_F(ScriptRunnerTest, InputStepsEnterAsAPersonsDoAndShotWritesTheFrame) {
    ASSERT_TRUE(Play("pointer 0 down 0.25 0.5\nkey W down\ntype hi")) << failure;
    EXPECT_TRUE(Input::PointerHeld());
    // The step takes fractions of the screen, so 0.25 and 0.5 are multiplied by its size to get
    // the expected position.
    ExpectNear(Vec3(Input::PointerPosition(), 0), Vec3(Application::ScreenSize() * Vec2(0.25f, 0.5f), 0));
    EXPECT_TRUE(Input::KeyHeld(Key::W));
    EXPECT_EQ(Input::TypedText(), "hi");
    ASSERT_TRUE(Play("pointer 0 up 0.25 0.5\nkey W up\nquality 0")) << failure;
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_FALSE(Input::KeyHeld(Key::W));
    EXPECT_EQ(Quality::Level(), 0);

    const std::string shot = folder.Path() + "/frame.png";
    ASSERT_TRUE(Play("shot " + shot)) << failure;
    // The hex escape ends at P, which is no hex digit, so the literal is the byte 0x89 followed by
    // PNG, the start of a PNG signature.
    EXPECT_TRUE(Files::Read(shot).starts_with("\x89PNG"));
}

TEST_F(ScriptRunnerTest, TapPressesTheButtonWiredToAHandlerAndExpectReadsTheLabels) {
    SceneObject& screen = Build(kLevelScreen);
    const ScriptLevelPicker& picker = *screen.Get<ScriptLevelPicker>();
    // Three ways to name a button: by handler and argument, by object name, and by handler alone.
    // The last fits both buttons and presses the first, which gives 2, 1, 1.
    ASSERT_TRUE(Play("expect a level\ntap OnPick 2\ntap One\ntap OnPick")) << failure;
    EXPECT_EQ(picker.picked, (std::vector<int>{2, 1, 1}));

    // Where a tap would press, from the upper left: a pointer there presses the same button.
    ASSERT_TRUE(Play("where OnPick 2")) << failure;
    const Json where = Json::Parse(out.str());
    EXPECT_EQ(where["argument"].AsText(), "2");
    const Vec2 size = Application::ScreenSize();
    // The reported y counts from the top while the pointer step counts from the bottom, hence the
    // 1 minus. On a screen 720 high, a y of 180 becomes 0.75.
    const std::string press = fmt::format("{} {}", where["x"].AsFloat() / size.x, 1 - where["y"].AsFloat() / size.y);
    ASSERT_TRUE(Play(fmt::format("pointer 0 down {}\npointer 0 up {}", press, press))) << failure;
    EXPECT_EQ(picker.picked, (std::vector<int>{2, 1, 1, 2}));

    // The cover is 300 wide about x = 200 and spans 50 to 350, over the whole of Two (125 to 275).
    // One ends at -125 and stays free.
    screen.FindChild("Cover")->SetActive(true);
    for (const auto& [script, reason] :
         {std::pair("tap OnPick 2", "line 1: tap: every button wired to OnPick is hidden, off screen or covered"),
          std::pair("tap OnPick 3", "line 1: tap: no active button is wired to OnPick with 3"),
          std::pair("tap OnQuit", "no active object has that name"), std::pair("tap Two", "Two is hidden"),
          std::pair("expect Pick a car", "no visible label contains \"Pick a car\"")}) {
        EXPECT_FALSE(Play(script)) << script;
        EXPECT_TRUE(Contains(failure, reason)) << failure;
        EXPECT_TRUE(Contains(failure, "\"Pick a level\"")) << failure;  // what is on screen
    }
    // The failed taps pressed nothing: the count is still that of the four good ones.
    EXPECT_EQ(picker.picked.size(), 4u);
}

TEST_F(ScriptRunnerTest, ExpectComparesAValueOfTheReport) {
    Build(kLevelScreen);
    // A number after a dot picks an item of a list, and has looks for a part of an item's text: "a
    // level" is found in "Pick a level". The title is the one label of the screen, so texts.0 is
    // there and texts.1 is not.
    ASSERT_TRUE(
        Play("expect errors = 0\nexpect objects >= 4\nexpect texts.0 = Pick a level\n"
             "expect texts.0 != \"Pick a car\"\nexpect car = null\nexpect objects < 1000\n"
             "expect texts has a level\nexpect texts !has Pick a car"))
        << failure;
    // A value that is null can be compared, as car is above, but a path that the report lacks
    // fails, as player.Coin does here.
    for (const auto& [script, reason] :
         {std::pair("expect errors > 0", "line 1: expect: errors is 0, not > 0"),
          std::pair("expect texts.1 = Pick", "the report has no texts.1"),
          std::pair("expect texts.0 >= 3", ">= compares numbers"),
          std::pair("expect texts has car", "texts is [\"Pick a level\"], not has \"car\""),
          std::pair("expect player.Coin = 3", "the report has no player.Coin")}) {
        EXPECT_FALSE(Play(script)) << script;
        EXPECT_TRUE(Contains(failure, reason)) << failure;
    }
}

TEST_F(ScriptRunnerTest, RelaunchStartsAgainOnTheSameDataLaterAndAQuitEndsTheScript) {
    // Written before the relaunch to show that the new engine is given the same folder with its
    // content.
    Files::Replace(folder.Path() + "/kept.txt", "kept");
    const double before = Time::UnixNow();
    ASSERT_TRUE(Play("wait 1\nrelaunch 24\nwait 0.1")) << failure;
    EXPECT_TRUE(Files::Exists(folder.Path() + "/kept.txt"));
    // The 24 hours count from the moment of the step, so the second waited before it stays in the
    // sum: 1 + 86400 + 0.1.
    EXPECT_NEAR(Time::UnixNow(), before + 1 + 24 * 3600 + 0.1, 0.05);
    // The count starts again with the engine: three frames cover the 0.1 s after the relaunch, and
    // those of the first wait are gone.
    EXPECT_EQ(Time::FrameCount(), 3);

    constexpr std::string_view kQuitter = R"({"name": "Quitter", "components": {"ScriptQuitter": {}}})";
    Build(kQuitter);
    ASSERT_TRUE(Play("wait 1")) << failure;  // the quit ends the step and the script
    // The relaunch leaves the quitter behind with the old scene, so nothing asks to quit again and
    // the request is cleared.
    ASSERT_TRUE(Play("relaunch\nwait 0.1")) << failure;
    EXPECT_FALSE(Application::QuitRequested());
    Build(kQuitter);
    // The quit falls in the first wait, which still passes. The second has no game left to run in
    // and fails with its own line.
    EXPECT_FALSE(Play("wait 1\nwait 1"));
    EXPECT_TRUE(Contains(failure, "line 2: wait: the game has quit")) << failure;
}

TEST_F(ScriptRunnerTest, AFailedStepGivesItsLineTheReasonAndTheScreen) {
    EXPECT_FALSE(Play("wait 0.1\n\nuntil Nowhere 0.2\nreport\n"));
    EXPECT_TRUE(Contains(failure, "line 3: until: nothing active is named Nowhere")) << failure;
    EXPECT_TRUE(Contains(failure, "on screen:")) << failure;
    EXPECT_TRUE(out.str().empty());

    // Strict, the first logged error fails the step in which it happened.
    ASSERT_TRUE(Play("wait 0.1", true));
    Log::Error("the probe failed");
    // The error was logged before this script began, and is charged to its first step.
    EXPECT_FALSE(Play("wait 0.1\nwait 0.1", true));
    EXPECT_TRUE(Contains(failure, "line 1: wait: an error was logged: the probe failed")) << failure;
    Log::Error("the probe failed again");
    // With report as the only step, the error is found by the check that follows the last step, so
    // the message names no line.
    EXPECT_FALSE(Play("report", true));
    EXPECT_TRUE(Contains(failure, "after the last step: an error was logged: the probe failed again")) << failure;
    EXPECT_TRUE(TakeError("the probe failed"));
}

}  // namespace
}  // namespace dustline
