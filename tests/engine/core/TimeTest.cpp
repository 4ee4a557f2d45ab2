/*
 * Drives the engine clock with hand-made frame lengths and checks how game time, real time and
 * physics steps relate. Each frame begins with a length in real seconds, then physics steps are
 * drawn until none is left. The clock is static state, so the fixture ends the run before and
 * after each test.
 */
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include "engine/core/PerRun.h"

namespace dustline {
namespace {

class TimeTest : public testing::Test {
protected:
    TimeTest() { EndRun(); }
    ~TimeTest() override { EndRun(); }

    /// Runs one frame and returns its physics steps.
    static int Frame(double seconds, bool gameTimeRuns = true) {
        Time::BeginFrame(seconds, gameTimeRuns);
        int steps = 0;
        // The loop must run until it gets false: inside it Delta() is the physics step, and after
        // it the frame's own length again.
        while (Time::NextPhysicsStep()) {
            EXPECT_FLOAT_EQ(Time::Delta(), Time::kPhysicsStep);
            ++steps;
        }
        return steps;
    }
};

TEST_F(TimeTest, PhysicsStepsAtFiftyHertzBehindTheFrames) {
    int steps = 0;
    for (int frame = 0; frame < 30; ++frame) {
        steps += Frame(1.0 / 30);
        EXPECT_FLOAT_EQ(Time::Delta(), 1.0f / 30);
        EXPECT_LE(Time::PhysicsNow(), Time::Now() + 1e-6f);
        EXPECT_LT(Time::Now() - Time::PhysicsNow(), Time::kPhysicsStep);
        EXPECT_NEAR(Time::PhysicsBlend(), (Time::Now() - Time::PhysicsNow()) / Time::kPhysicsStep, 1e-3f);
    }
    EXPECT_EQ(steps, 50);
    EXPECT_EQ(Time::FrameCount(), 30);
    EXPECT_NEAR(Time::ExactNow(), 1.0, 1e-9);
}

TEST_F(TimeTest, ScaleZeroStopsGameTimeButNotRealTime) {
    Frame(0.1);
    Time::SetScale(0);
    float before = Time::Now();
    EXPECT_EQ(Frame(0.5), 0);
    EXPECT_EQ(Time::Now(), before);
    EXPECT_EQ(Time::Delta(), 0);
    EXPECT_FLOAT_EQ(Time::RealDelta(), 0.5f);
    EXPECT_NEAR(Time::RealNow(), 0.6, 1e-9);

    Time::SetScale(0.5f);
    // Half of 0.08 s is 0.04 s of game time, two steps of 0.02 s.
    EXPECT_EQ(Frame(0.08), 2);
    EXPECT_FLOAT_EQ(Time::Delta(), 0.04f);

    Time::SetScale(1);
    EXPECT_EQ(Frame(0.1, false), 0);  // while loading
    EXPECT_EQ(Time::Delta(), 0);
}

TEST_F(TimeTest, AStallIsNotCaughtUpWith) {
    int steps = Frame(10);
    EXPECT_GT(steps, 0);
    // Seventeen steps of 0.02 s make the 0.34 s that game time may advance.
    EXPECT_LE(steps, 17);
    EXPECT_LE(Time::Now(), 0.34f);
    EXPECT_NEAR(Time::RealNow(), 10, 1e-9);
}

}  // namespace
}  // namespace dustline
