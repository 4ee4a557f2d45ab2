/*
 * Runs the engine in fixed steps of a thirtieth of a second, turns seconds into whole frames, and
 * searches the recent log. Unclaimed errors are looked for just before an engine is destroyed,
 * both in Relaunch and at the end of the test.
 */
#include "support/EngineTest.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Template.h"

namespace dustline {
namespace {

constexpr float kFrameSeconds = 1.0f / 30;

}  // namespace

// The fixed step and seed keep runs repeatable. The folder is declared before the engine, so it
// outlives it.
EngineTest::EngineTest() {
    options.headless = true;
    options.fixedStep = true;
    options.seed = 1;
    options.dataFolder = folder.Path();
    engine = std::make_unique<Engine>(options);
}

EngineTest::~EngineTest() {
    ExpectNoErrors();
    engine.reset();
}

void EngineTest::Relaunch() {
    ExpectNoErrors();
    claimedErrors_.clear();
    // The old engine goes first: assigning alone would build the new one while the old still held
    // the data folder.
    engine.reset();
    engine = std::make_unique<Engine>(options);
}

void EngineTest::RunFrames(int count) {
    for (int i = 0; i < count; ++i) engine->RunFrame();
}

// Rounds to the nearest frame, so 12 seconds give 360 even if the float quotient falls slightly
// short.
void EngineTest::RunSeconds(float seconds) { RunFrames(static_cast<int>(std::lround(seconds / kFrameSeconds))); }

// Tests the condition before each frame and once after the last, so one that already holds costs
// no frame.
bool EngineTest::RunUntil(const std::function<bool()>& condition, float seconds) {
    const long frames = std::lround(seconds / kFrameSeconds);
    for (long i = 0; i < frames; ++i) {
        if (condition()) return true;
        engine->RunFrame();
    }
    return condition();
}

SceneObject& EngineTest::Build(std::string_view templateJson) {
    const TemplatePtr made = Template::FromJson(Json::Parse(templateJson));
    const std::string name = made->Name();
    return Instantiate(*made, nullptr, [&](SceneObject& copy) { copy.SetName(name); });
}

bool EngineTest::Logged(std::string_view text) {
    for (const Log::Line& line : Log::Recent()) {
        if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

bool EngineTest::TakeError(std::string_view text) {
    for (const Log::Line& line : Log::Recent()) {
        if (line.level == Log::Level::Error && line.text.find(text) != std::string::npos) {
            // The claim is kept as text and covers every error containing it until Relaunch clears
            // the claims.
            claimedErrors_.emplace_back(text);
            return true;
        }
    }
    return false;
}

void EngineTest::ExpectNoErrors() {
    for (const Log::Line& line : Log::Recent()) {
        if (line.level != Log::Level::Error) continue;
        const bool claimed = std::any_of(claimedErrors_.begin(), claimedErrors_.end(), [&](const std::string& text) {
            return line.text.find(text) != std::string::npos;
        });
        if (!claimed) ADD_FAILURE() << "An error was logged: " << line.text;
    }
}

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

}  // namespace dustline
