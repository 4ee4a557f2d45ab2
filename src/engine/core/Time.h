#pragma once

#include <cstdint>

/// The engine's clocks, in seconds. Game time follows the time scale; real time does not.
namespace dustline::Time {

inline constexpr float kPhysicsStep = 0.02f;

/// Game time since the last frame; inside a physics step, that step's length.
float Delta();
float RealDelta();
/// Since the engine started, as of this frame's beginning.
float Now();
double ExactNow();
double RealNow();
/// The game time that physics has reached.
float PhysicsNow();
/// How far this frame lies between the last two physics steps, 0 to 1.
float PhysicsBlend();
std::int64_t FrameCount();

float Scale();
void SetScale(float scale);

/// The wall clock, since 1970-01-01 UTC. With a fixed step it advances with the frames.
double UnixNow();

// For the engine's loop.
void BeginFrame(double realSeconds, bool gameTimeRuns);
/// True while another physics step is due in this frame.
bool NextPhysicsStep();

}  // namespace dustline::Time
