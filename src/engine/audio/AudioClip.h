#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"

namespace dustline {

/// A sound held in memory as 16-bit samples, one or two channels interleaved.
class AudioClip final : public Asset {
public:
    static constexpr std::string_view kExtension = ".wav";

    /// A RIFF file of 16-bit PCM, mono or stereo. Raises an error that names the file when it is anything else.
    static std::shared_ptr<AudioClip> Decode(const AssetFile& file);
    /// Interleaved when there are two channels.
    static std::shared_ptr<AudioClip> FromSamples(std::vector<std::int16_t> samples, int channels, int sampleRate);
    ~AudioClip() override;

    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }  // frames a second
    std::size_t Frames() const { return samples_.size() / channels_; }
    float Length() const { return static_cast<float>(Frames()) / sampleRate_; }  // s
    const std::vector<std::int16_t>& Samples() const { return samples_; }

private:
    friend struct AudioClipBuffer;
    AudioClip(std::vector<std::int16_t> samples, int channels, int sampleRate);

    std::vector<std::int16_t> samples_;
    int channels_ = 1;
    int sampleRate_ = 44100;
    // The device's copy, made when the clip is first played; it belongs to one device and is freed with it.
    mutable unsigned buffer_ = 0;
    mutable std::uint64_t bufferDevice_ = 0;
};

}  // namespace dustline
