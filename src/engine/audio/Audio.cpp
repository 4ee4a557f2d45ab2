/*
 * Owns the OpenAL device and context and drives the sources that play through them. `Start` or
 * `StartLoopback` opens a device by way of `State::Use`, which gives it a fresh number. Clips and
 * voices keep that number beside their OpenAL ids, so an id left from a closed device is
 * recognised as stale. While the number is 0 the game is silent, and `Update` still passes each
 * registered source the time passed and whether it is held.
 */
#include "engine/audio/Audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <unordered_set>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"

namespace dustline {

struct AudioClipBuffer {
    static unsigned& Buffer(const AudioClip& clip) { return clip.buffer_; }
    static std::uint64_t& Device(const AudioClip& clip) { return clip.bufferDevice_; }
};

namespace {

std::uint64_t lastDevice = 0;  // process-wide, so that a number is never reused

struct State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::uint64_t number = 0;
    bool loopback = false;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    float volume = 1;
    std::unordered_set<unsigned> buffers;
    // Not owned: a source takes itself out through `Unregister` before it dies.
    std::vector<AudioSource*> sources;

    ~State() { Close(); }

    void Close() {
        // Detaching comes first, while `number` still matches, or the voices would not delete
        // their OpenAL sources. OpenAL also refuses to delete a buffer that a source still uses. A
        // dropped one-shot may hold the last reference to its clip, whose destructor erases from
        // `buffers`, so this must not happen inside the loop below.
        for (AudioSource* source : sources) AudioSourceAccess::Detach(*source);
        if (!device) return;
        for (unsigned buffer : buffers) alDeleteBuffers(1, &buffer);
        buffers.clear();
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        device = nullptr;
        context = nullptr;
        number = 0;
        loopback = false;
    }

    /// Takes ownership of an opened device; closes it again when it cannot make a context.
    bool Use(ALCdevice* opened, const ALCint* attributes) {
        if (!opened) return false;
        context = alcCreateContext(opened, attributes);
        if (!context || !alcMakeContextCurrent(context)) {
            if (context) alcDestroyContext(context);
            alcCloseDevice(opened);
            context = nullptr;
            return false;
        }
        device = opened;
        // Counted only once the context is current, so a failed attempt leaves the number at 0. If
        // device 1 is replaced by the loopback mix, that becomes 2, and clips marked 1 upload
        // again.
        number = ++lastDevice;
        // A new context starts at full gain, so a volume set earlier or while silent is applied
        // here.
        alListenerf(AL_GAIN, volume);
        return true;
    }
};

PerRun<State> state;

}  // namespace

namespace AudioDevice {

std::uint64_t Current() { return state->number; }

unsigned BufferOf(const AudioClip& clip) {
    if (!state->number) return 0;
    unsigned& buffer = AudioClipBuffer::Buffer(clip);
    std::uint64_t& owner = AudioClipBuffer::Device(clip);
    if (owner == state->number && buffer) return buffer;
    // An id from an earlier device is dropped without deleting it, since `Close` already freed it
    // there.
    buffer = 0;
    // Clears any older error, so that the check below speaks only for this buffer and its upload.
    alGetError();
    alGenBuffers(1, &buffer);
    const auto& samples = clip.Samples();
    alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(samples[0])), clip.SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("the sound device refused the sound \"{}\"", clip.AssetId());
        if (buffer) alDeleteBuffers(1, &buffer);
        buffer = 0;
        return 0;
    }
    owner = state->number;
    state->buffers.insert(buffer);
    return buffer;
}

void ReleaseBuffer(unsigned buffer, std::uint64_t device) {
    State* current = state.IfCreated();
    // OpenAL ids can repeat between devices, so the number must match too; otherwise a clip
    // outliving its device could delete another clip's buffer.
    if (!buffer || !current || device != current->number || !current->number) return;
    alDeleteBuffers(1, &buffer);
    current->buffers.erase(buffer);
}

void Register(AudioSource& source) {
    auto& sources = state->sources;
    // A source listed twice would be followed twice a frame, and its silent clock would run at
    // double speed.
    if (std::find(sources.begin(), sources.end(), &source) == sources.end()) sources.push_back(&source);
}

void Unregister(AudioSource& source) {
    if (State* current = state.IfCreated()) std::erase(current->sources, &source);
}

}  // namespace AudioDevice

namespace Audio {

void SetVolume(float volume) {
    state->volume = Clamp01(volume);
    if (state->number) alListenerf(AL_GAIN, state->volume);
}

float Volume() { return state->volume; }

bool Audible() { return state->number != 0; }

void StartLoopback(int sampleRate) {
    state->Close();
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render) throw Error("the sound library has no loopback mix");
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
    if (!state->Use(open(nullptr), attributes))
        throw Error("the loopback mix at {} Hz could not be opened", sampleRate);
    state->loopback = true;
    state->renderSamples = render;
}

std::vector<float> RenderLoopback(int frames) {
    if (!state->loopback || frames <= 0) return {};
    // Two floats a frame: 100 frames need 200.
    std::vector<float> mix(2 * static_cast<std::size_t>(frames));
    state->renderSamples(state->device, mix.data(), frames);
    return mix;
}

void Start(const LaunchOptions& options) {
    state->Close();
    if (options.headless) return;
    // Failure is not an error: the number stays 0 and the voices keep time by themselves.
    if (!state->Use(alcOpenDevice(nullptr), nullptr)) Log::Warning("no sound device: the game runs silent");
}

void Update() {
    const float seconds = Time::RealDelta();
    const bool focused = Input::HasFocus();
    for (AudioSource* source : state->sources) {
        const bool held = !focused || Scenes::IsSuspended(source->Owner());
        Guarded([&] { AudioSourceAccess::Follow(*source, held, seconds); });
    }
}

void ShutDown() {
    if (State* current = state.IfCreated()) current->Close();
}

}  // namespace Audio
}  // namespace dustline
