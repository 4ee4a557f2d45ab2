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
#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"

namespace dustline {

/// Shows an object named "Arrived" after half a second.
class ScriptProbe : public Component {
    void OnCreate() override { Run(Arrive()); }
    Routine Arrive() {
        co_await Seconds(0.5f);
        SceneObject::Create("Arrived");
    }
};
const Registered<ScriptProbe> kScriptProbe;

namespace {

class ScriptRunnerTest : public EngineTest {
protected:
    bool Play(std::string_view script, bool strict = false) {
        ScriptRunner runner(*engine, out, strict);
        const bool passed = runner.Run(ParseScript(script));
        failure = runner.Failure();
        return passed;
    }

    std::ostringstream out;
    std::string failure;
};

TEST_F(ScriptRunnerTest, UntilWaitsForAnObjectOrAComponentAndReportPrintsOneLine) {
    Build(R"({"name": "Probe", "components": {"ScriptProbe": {}}})");
    const std::int64_t start = Time::FrameCount();
    ASSERT_TRUE(Play("until ScriptProbe\nuntil Arrived 2\nreport\n")) << failure;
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
    ExpectNear(Vec3(Input::PointerPosition(), 0), Vec3(Application::ScreenSize() * Vec2(0.25f, 0.5f), 0));
    EXPECT_TRUE(Input::KeyHeld(Key::W));
    EXPECT_EQ(Input::TypedText(), "hi");
    ASSERT_TRUE(Play("pointer 0 up 0.25 0.5\nkey W up\nquality 0")) << failure;
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_FALSE(Input::KeyHeld(Key::W));
    EXPECT_EQ(Quality::Level(), 0);

    const std::string shot = folder.Path() + "/frame.png";
    ASSERT_TRUE(Play("shot " + shot)) << failure;
    EXPECT_TRUE(Files::Read(shot).starts_with("\x89PNG"));
}

TEST_F(ScriptRunnerTest, AFailedStepGivesItsLineTheReasonAndTheScreen) {
    EXPECT_FALSE(Play("wait 0.1\n\nuntil Nowhere 0.2\nreport\n"));
    EXPECT_TRUE(Contains(failure, "line 3: until: nothing active is named Nowhere")) << failure;
    EXPECT_TRUE(Contains(failure, "on screen:")) << failure;
    EXPECT_TRUE(out.str().empty());

    // Strict, the first logged error fails the step in which it happened.
    ASSERT_TRUE(Play("wait 0.1", true));
    Log::Error("the probe failed");
    EXPECT_FALSE(Play("wait 0.1\nwait 0.1", true));
    EXPECT_TRUE(Contains(failure, "line 1: wait: an error was logged: the probe failed")) << failure;
    EXPECT_TRUE(TakeError("the probe failed"));
}

}  // namespace
}  // namespace dustline
