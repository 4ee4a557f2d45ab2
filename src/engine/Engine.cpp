/*
 * Brings the engine's systems up in a fixed order, drives frames through them and takes them down
 * again. The constructor and destructor share one shutdown path, so a start that fails halfway is
 * torn down like a finished run. A process-wide flag refuses a second engine while one is up.
 * Within a frame the clock and input come first, then physics, world updates and tweens, then
 * sound and drawing.
 */
#include "engine/Engine.h"

#include <chrono>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/Net.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"

namespace dustline {
namespace {

constexpr double kFixedFrame = 1.0 / 30;  // s, on every clock under a fixed step

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool running = false;

}  // namespace

Engine::Engine(LaunchOptions options) {
    // Thrown outside the try block, so a refused second engine doesn't shut down the one that is
    // running.
    if (running) throw Error("An engine is running already: shut it down before starting another");
    Log::Clear();
    try {
        Application::Start(std::move(options));
        running = true;
        Render::Start(Application::Options());
        Audio::Start(Application::Options());
        Physics::Start();
    } catch (...) {
        // A destructor doesn't run for an object whose constructor threw, so the cleanup has to
        // happen here.
        ShutDown();
        throw;
    }
}

Engine::~Engine() { ShutDown(); }

void Engine::ShutDown() {
    Guarded([] { World::Clear(); });
    Guarded([] { Physics::ShutDown(); });
    Guarded([] { Routines::Clear(); });
    Guarded([] { Net::ShutDown(); });
    Guarded([] { Audio::ShutDown(); });
    Guarded([] { Preferences::Flush(); });
    Guarded([] { Render::ShutDown(); });
    EndRun();
    running = false;
}

double Engine::MeasureFrame() {
    if (Application::Options().fixedStep) return kFixedFrame;
    const double now = SteadySeconds();
    // Measured from frame start to frame start, so sleep counts too. Zero means no earlier frame:
    // at a target of 50 the first one counts as 0.02 s.
    const double elapsed = lastFrameStart_ > 0 ? now - lastFrameStart_ : 1.0 / Application::TargetFrameRate();
    lastFrameStart_ = now;
    return elapsed;
}

void Engine::RunFrame(bool forceDrawing) {
    Time::BeginFrame(MeasureFrame(), !Scenes::Suspended());
    Input::BeginFrame();
    World::SetFocus(Input::HasFocus());
    Net::Poll();
    Ui::ProcessInput();
    World::BeginFrame();
    while (Time::NextPhysicsStep()) {
        World::PhysicsStep();
        Physics::Step();
    }
    Physics::Interpolate();
    World::Update();
    Routines::Step();
    Tween::StepAll();
    World::LateUpdate();
    Audio::Update();
    if (forceDrawing || !Application::Options().headless) {  // headless, only when asked to
        Ui::Draw();
        Render::DrawFrame();
    }
    Routines::StepEndOfFrame();
    World::EndFrame();
    Preferences::EndFrame();
}

void Engine::RunUntilQuit() {
    while (!Application::QuitRequested()) {
        const double start = SteadySeconds();
        RunFrame();
        if (Application::Options().fixedStep) continue;  // frames don't wait
        const double frame = 1.0 / std::max(Application::TargetFrameRate(), 1);
        // At a target of 50 a frame has 20 ms: after 12 ms of work it sleeps 8, and after 25 ms it
        // doesn't sleep at all.
        const double left = frame - (SteadySeconds() - start);
        if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
}

}  // namespace dustline
