#pragma once

#include <cstdint>

// Between the audio system and its sources and clips; nothing else includes this.
namespace dustline {

class AudioClip;
class AudioSource;

namespace AudioDevice {

/// The open device's number, never reused in the process; 0 while the game is silent.
std::uint64_t Current();
/// The clip's buffer on the current device, made on first use; 0 while silent.
unsigned BufferOf(const AudioClip& clip);
/// Frees it if it belongs to the device that is still open.
void ReleaseBuffer(unsigned buffer, std::uint64_t device);

/// Running sources, which `Audio::Update` follows.
void Register(AudioSource& source);
void Unregister(AudioSource& source);

}  // namespace AudioDevice

struct AudioSourceAccess {
    /// Applies the source's settings, and pauses it while `held`; `seconds` of real time have passed.
    static void Follow(AudioSource& source, bool held, float seconds);
    /// The device is about to close: its sources go silent.
    static void Detach(AudioSource& source);
};

}  // namespace dustline
