/*
 * Keeps real, game and physics time for the current run. BeginFrame advances the real and game
 * clocks and adds game time to a debt, which NextPhysicsStep pays off in fixed steps. Call
 * BeginFrame once a frame, then NextPhysicsStep until it returns false; that last call also
 * switches Delta back to the frame's own length.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/PerRun.h"

namespace dustline::Time {
namespace {

constexpr double kLongestFrame = 1.0 / 3;  // s of game time; a longer stall is not caught up with
constexpr double kStepTolerance = 1e-7;    // s, so that rounding never drops a step that is due

struct Clocks {
    double realNow = 0;
    double realDelta = 0;
    double now = 0;
    double delta = 0;
    double physicsNow = 0;
    double owed = 0;  // game time that physics has yet to step through
    bool inPhysicsStep = false;
    float scale = 1;
    std::int64_t frames = 0;
};

PerRun<Clocks> clocks;

}  // namespace

float Delta() { return clocks->inPhysicsStep ? kPhysicsStep : float(clocks->delta); }
float RealDelta() { return float(clocks->realDelta); }
float Now() { return float(clocks->now); }
double ExactNow() { return clocks->now; }
double RealNow() { return clocks->realNow; }
float PhysicsNow() { return float(clocks->physicsNow); }
// The part of a step still owed once the physics loop is done.
float PhysicsBlend() { return Clamp01(float(clocks->owed / kPhysicsStep)); }
std::int64_t FrameCount() { return clocks->frames; }

float Scale() { return clocks->scale; }
void SetScale(float scale) { clocks->scale = std::isfinite(scale) ? std::max(scale, 0.0f) : 1.0f; }

double UnixNow() {
    const LaunchOptions& options = Application::Options();
    // With a fixed step the wall clock follows accumulated frame time, so it does not depend on
    // when the program runs.
    if (options.fixedStep) return options.startTime + clocks->realNow;
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void BeginFrame(double realSeconds, bool gameTimeRuns) {
    Clocks& c = *clocks;
    c.realDelta = std::isfinite(realSeconds) ? std::max(realSeconds, 0.0) : 0;
    c.realNow += c.realDelta;
    // The cap applies before the scale: a one-second stall at scale 2 advances the game by 2/3 s.
    c.delta = gameTimeRuns ? std::min(c.realDelta, kLongestFrame) * c.scale : 0;
    c.now += c.delta;
    c.owed += c.delta;
    c.inPhysicsStep = false;
    ++c.frames;
}

bool NextPhysicsStep() {
    Clocks& c = *clocks;
    c.inPhysicsStep = c.owed + kStepTolerance >= kPhysicsStep;
    if (c.inPhysicsStep) {
        // The tolerance can admit a step slightly early, which would leave the debt below zero.
        c.owed = std::max(c.owed - kPhysicsStep, 0.0);
        c.physicsNow += kPhysicsStep;
    }
    return c.inPhysicsStep;
}

}  // namespace dustline::Time
