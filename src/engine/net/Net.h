#pragma once

/// The engine's web traffic.
namespace dustline::Net {

// For the engine's loop.
/// Carries every request on by as much as it can without waiting, and answers "local://" ones.
void Poll();
/// Abandons every request that is under way.
void ShutDown();
/// How often `Poll` has run since the engine started: the frames that have begun.
long PollCount();

}  // namespace dustline::Net
