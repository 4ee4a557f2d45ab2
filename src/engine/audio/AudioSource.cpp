/*
 * Plays a component's clip and its overlapping one-shots, each through a `Voice`. A voice either
 * owns an OpenAL source on the current device or, while the game is silent, moves its own clock
 * forward. `Play` and `PlayOneShot` start voices, `Follow` brings their settings up to date each
 * frame and removes finished one-shots, and `Detach` lets go of device sources before the device
 * closes. Enabling registers the component for `Follow`; disabling drops its voices.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/Members.h"

namespace dustline {
namespace {

const Registered<AudioSource> kAudioSource;

constexpr float kMinPitch = 0.01f;  // the device refuses 0
constexpr float kMaxPitch = 8;
constexpr std::size_t kMaxOneShots = 16;  // a source that is asked for more lets the oldest go

}  // namespace

/// One clip playing: on the device when there is one, else as a position that keeps time.
struct AudioSource::Voice {
    std::shared_ptr<AudioClip> clip;
    float gain = 1;  // a one-shot's own volume
    unsigned source = 0;
    std::uint64_t device = 0;
    bool playing = false;  // while silent
    float time = 0;        // s, while silent

    ~Voice() { Release(); }

    // The id counts only together with its device's number. Once that device closes, the current
    // number differs and the voice falls back to its silent clock. The test of `source` matters
    // too, because a released voice has device 0, which equals the number while silent.
    bool OnDevice() const { return source && device == AudioDevice::Current(); }

    void Release() {
        if (OnDevice()) {
            alSourceStop(source);
            // Lets go of the buffer, which cannot be deleted while a source uses it.
            alSourcei(source, AL_BUFFER, 0);
            alDeleteSources(1, &source);
        }
        source = 0;
        device = 0;
        playing = false;
        time = 0;
    }

    void Start(float volume, float pitch, bool loop) {
        time = 0;
        playing = false;
        if (!AudioDevice::Current()) {
            // An empty clip has nothing to play, so it does not count as started.
            playing = clip->Frames() > 0;
            return;
        }
        const unsigned buffer = AudioDevice::BufferOf(*clip);
        if (!buffer) return;
        // A voice played again keeps its OpenAL source; one is made only if it has none on this
        // device.
        if (!OnDevice()) {
            source = 0;
            alGenSources(1, &source);
            device = AudioDevice::Current();
            // Fixed to the listener and without falloff, so distance changes nothing.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSourcef(source, AL_ROLLOFF_FACTOR, 0);
        }
        // OpenAL refuses to change the buffer of a playing or paused source. Stopping also makes
        // the clip begin from its start.
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        Apply(volume, pitch, loop, false);
        alSourcePlay(source);
    }

    void Apply(float volume, float pitch, bool loop, bool held) {
        if (!OnDevice()) return;
        // OpenAL rejects a negative gain.
        alSourcef(source, AL_GAIN, std::max(0.0f, volume * gain));
        alSourcef(source, AL_PITCH, Clamp(pitch, kMinPitch, kMaxPitch));
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        const ALint state = State();
        // Only a playing source is paused and only a paused one resumed, so a source that has
        // finished or was stopped is not started again when the hold ends.
        if (held && state == AL_PLAYING) alSourcePause(source);
        if (!held && state == AL_PAUSED) alSourcePlay(source);
    }

    /// Keeps time while silent.
    void Advance(float seconds, float pitch, bool loop, bool held) {
        // On the device OpenAL keeps the position, so this clock stands still.
        if (OnDevice() || !playing || held) return;
        // At pitch 2, a frame of 0.1 s moves the clip on by 0.2 s.
        time += seconds * Clamp(pitch, kMinPitch, kMaxPitch);
        const float length = clip->Length();
        if (time < length) return;
        if (loop && length > 0) {
            // Keeps the overshoot: with a length of 1.5 s, a time of 3.2 becomes 0.2. The length
            // is above 0 here, as `fmod` by 0 gives no number.
            time = std::fmod(time, length);
        } else {
            playing = false;
            time = 0;
        }
    }

    ALint State() const {
        ALint state = AL_STOPPED;
        if (OnDevice()) alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    }

    bool Playing() const {
        if (!OnDevice()) return playing;
        const ALint state = State();
        // Paused counts as playing; otherwise `Follow` would throw away one-shots that are merely
        // held.
        return state == AL_PLAYING || state == AL_PAUSED;
    }

    void Stop() {
        if (OnDevice()) alSourceStop(source);
        playing = false;
        time = 0;
    }

    float Position() const {
        if (!OnDevice()) return time;
        float seconds = 0;
        alGetSourcef(source, AL_SEC_OFFSET, &seconds);
        return seconds;
    }

    void Seek(float seconds) {
        seconds = Clamp(seconds, 0, clip->Length());
        if (OnDevice()) {
            alSourcef(source, AL_SEC_OFFSET, seconds);
        } else {
            time = seconds;
        }
    }
};

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() { AudioDevice::Unregister(*this); }

void AudioSource::Describe(Members& members) {
    members.Field("clip", clip);
    members.Field("volume", volume);
    members.Field("pitch", pitch);
    members.Field("loop", loop);
    members.Field("playOnEnable", playOnEnable);
}

void AudioSource::OnEnable() {
    AudioDevice::Register(*this);
    if (playOnEnable && clip) Play();
}

void AudioSource::OnDisable() {
    voice_.reset();
    oneShots_.clear();
    AudioDevice::Unregister(*this);
}

void AudioSource::Play() {
    if (!Running() || !clip) return;
    if (!voice_) voice_ = std::make_unique<Voice>();
    voice_->clip = clip;
    voice_->Start(volume, pitch, loop);
}

void AudioSource::Stop() {
    if (voice_) voice_->Stop();
    oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> sound, float oneShotVolume) {
    if (!Running() || !sound) return;
    // New voices go to the back, so the front is the oldest.
    if (oneShots_.size() >= kMaxOneShots) oneShots_.erase(oneShots_.begin());
    auto voice = std::make_unique<Voice>();
    voice->clip = std::move(sound);
    voice->gain = oneShotVolume;
    voice->Start(volume, pitch, false);
    // A voice that could not start, such as one whose buffer was refused, is dropped at once.
    if (voice->Playing()) oneShots_.push_back(std::move(voice));
}

bool AudioSource::IsPlaying() const {
    return (voice_ && voice_->Playing()) ||
           std::any_of(oneShots_.begin(), oneShots_.end(), [](const auto& voice) { return voice->Playing(); });
}

float AudioSource::Time() const { return voice_ ? voice_->Position() : 0; }

void AudioSource::SetTime(float seconds) {
    if (voice_) voice_->Seek(seconds);
}

void AudioSourceAccess::Follow(AudioSource& source, bool held, float seconds) {
    if (auto& voice = source.voice_) {
        // `Apply` does nothing while silent and `Advance` nothing on the device, so both can be
        // called without asking which case holds.
        voice->Apply(source.volume, source.pitch, source.loop, held);
        voice->Advance(seconds, source.pitch, source.loop, held);
    }
    for (auto& voice : source.oneShots_) {
        voice->Apply(source.volume, source.pitch, false, held);
        voice->Advance(seconds, source.pitch, false, held);
    }
    std::erase_if(source.oneShots_, [](const auto& voice) { return !voice->Playing(); });
}

void AudioSourceAccess::Detach(AudioSource& source) {
    // The clip's voice stays, emptied, so `Time` reads 0 until `Play` starts it again.
    if (source.voice_) source.voice_->Release();
    source.oneShots_.clear();
}

}  // namespace dustline
