#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/core/Files.h"
#include "engine/scene/SceneObject.h"

namespace dustline {

/// A headless engine with the real content, an empty scene, a fixed step and a data folder of its own.
/// The test fails if it logs an error that it has not claimed with `TakeError`.
class EngineTest : public testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    /// Shuts the engine down and starts a new one with `options`, on the same data folder.
    void Relaunch();
    void RunFrames(int count = 1);
    void RunSeconds(float seconds);
    /// False when the time runs out first.
    bool RunUntil(const std::function<bool()>& condition, float seconds = 30);

    /// A live object from a template's text; it keeps the template's name.
    static SceneObject& Build(std::string_view templateJson);
    /// Whether a recent log line, of any level, contains the text.
    static bool Logged(std::string_view text);
    /// Whether an error with that text was logged. Such errors then no longer fail the test.
    bool TakeError(std::string_view text);

    Files::TemporaryFolder folder;
    LaunchOptions options;
    std::unique_ptr<Engine> engine;

private:
    void ExpectNoErrors();
    std::vector<std::string> claimedErrors_;
};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f);

}  // namespace dustline
