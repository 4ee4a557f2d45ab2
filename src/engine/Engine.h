#pragma once

#include "engine/core/Application.h"

namespace dustline {

/// Starts the engine's systems, runs their frames in order, and shuts them down. One exists at a time; a process can
/// run any number, one after the other.
class Engine {
public:
    /// Raises an error when the content, the display or OpenGL is missing.
    explicit Engine(LaunchOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// A headless engine draws only the frames that it is asked to.
    void RunFrame(bool forceDrawing = false);
    /// Runs at the target frame rate, sleeping between frames.
    void RunUntilQuit();

private:
    double MeasureFrame();
    static void ShutDown();

    double lastFrameStart_ = 0;  // s, on the steady clock
};

}  // namespace dustline
