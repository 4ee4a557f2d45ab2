#pragma once

#include <vector>

#include "engine/core/Application.h"

/// The sound device and its listener. Without a device, or in a headless engine, the game runs silent and every
/// call is still safe.
namespace dustline::Audio {

/// The listener's volume, 0 to 1; 1 at start.
void SetVolume(float volume);
float Volume();
/// Whether sound reaches a device or the loopback mix.
bool Audible();

/// For tests: replaces the device with a mix that is heard only through `RenderLoopback`. Sources that are playing
/// go silent; play them again.
void StartLoopback(int sampleRate = 44100);
/// Mixes the next `frames` frames: interleaved stereo, -1 to 1. Playback advances only as the mix is rendered.
/// Empty without a loopback mix.
std::vector<float> RenderLoopback(int frames);

// For the engine's loop.
void Start(const LaunchOptions& options);
/// Follows the sources' settings, pauses what a suspension holds still, and lets finished one-shots go.
void Update();
void ShutDown();

}  // namespace dustline::Audio
