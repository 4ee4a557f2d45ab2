/*
 * Builds clips from raw samples or from the bytes of a WAVE file. `Decode` walks the file's chunks
 * with a bounds-checked `Reader`, takes the format from one chunk and the samples from a later
 * one, and ends in `FromSamples`, which checks the values again. The upload to the device happens
 * elsewhere, on first use; the destructor only hands the buffer back.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace dustline {
namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kExtensible = 0xFFFE;
constexpr int kMaxSampleRate = 384'000;

/// Reads little-endian fields from the file, raising an error at its end.
class Reader {
public:
    // Both the bytes and the name are borrowed, so they must outlive the reader.
    Reader(std::string_view bytes, const std::string& name) : bytes_(bytes), name_(name) {}

    std::size_t Left() const { return bytes_.size() - at_; }
    std::string_view Take(std::size_t count) {
        // Compared with what is left rather than by adding to `at_`, so a huge chunk size cannot
        // wrap round.
        if (count > Left()) throw Error("{}: the sound file ends too soon", name_);
        std::string_view taken = bytes_.substr(at_, count);
        at_ += count;
        return taken;
    }
    std::uint32_t U32() { return Little(Take(4)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Little(Take(2))); }

private:
    static std::uint32_t Little(std::string_view bytes) {
        std::uint32_t value = 0;
        // Goes from the last byte to the first: 44 AC 00 00 in hex gives 0xAC44, which is 44100.
        // The cast keeps bytes above 0x7F from being sign-extended.
        for (std::size_t i = bytes.size(); i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[i]);
        return value;
    }

    std::string_view bytes_;
    const std::string& name_;
    std::size_t at_ = 0;
};

std::string FileName(const AssetFile& file) {
    return file.id.ends_with(AudioClip::kExtension) ? file.id : file.id + std::string(AudioClip::kExtension);
}

}  // namespace

AudioClip::AudioClip(std::vector<std::int16_t> samples, int channels, int sampleRate)
    : samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {}

AudioClip::~AudioClip() { AudioDevice::ReleaseBuffer(buffer_, bufferDevice_); }

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<std::int16_t> samples, int channels, int sampleRate) {
    if (channels != 1 && channels != 2) throw Error("a sound has one or two channels, not {}", channels);
    if (sampleRate <= 0 || sampleRate > kMaxSampleRate)
        throw Error("a sound cannot have {} frames a second", sampleRate);
    // `channels` is known to be 1 or 2 by now, so this cannot divide by zero, and neither can
    // `Frames` or `Length` later.
    if (samples.size() % channels != 0) throw Error("a stereo sound needs an even number of samples");
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(samples), channels, sampleRate));
}

std::shared_ptr<AudioClip> AudioClip::Decode(const AssetFile& file) {
    const std::string name = FileName(file);
    Reader reader(file.bytes, name);
    if (reader.Take(4) != "RIFF") throw Error("{}: not a RIFF sound file", name);
    reader.U32();  // the RIFF size, which writers often leave wrong
    if (reader.Take(4) != "WAVE") throw Error("{}: not a WAVE sound file", name);

    int channels = 0, sampleRate = 0;
    // A chunk header takes 8 bytes; a shorter remainder at the end is ignored.
    while (reader.Left() >= 8) {
        const std::string_view id = reader.Take(4);
        const std::uint32_t size = reader.U32();
        if (id == "fmt ") {
            // A reader of its own confines the fields to this chunk: one that is too short raises
            // an error instead of running into the next, and extra bytes at its end are skipped.
            Reader format(reader.Take(size), name);
            std::uint16_t tag = format.U16();
            channels = format.U16();
            sampleRate = static_cast<int>(format.U32());
            format.U32();  // bytes a second
            format.U16();  // bytes a frame
            const int bits = format.U16();
            if (tag == kExtensible) {
                format.Take(8);  // extension size, valid bits, channel mask
                // In the extensible form the real tag is the first two bytes of the sub-format id.
                tag = format.U16();
            }
            if (tag != kPcm || bits != 16) throw Error("{}: only 16-bit PCM sound is read", name);
            if (channels != 1 && channels != 2) throw Error("{}: {} channels; a sound has one or two", name, channels);
            if (sampleRate <= 0 || sampleRate > kMaxSampleRate)
                throw Error("{}: a rate of {} frames a second", name, sampleRate);
        } else if (id == "data") {
            // `channels` stays 0 until a format has been read, so it also serves as the flag for
            // that, here and in the last error.
            if (channels == 0) throw Error("{}: the sound data comes before its format", name);
            const std::string_view data = reader.Take(size);
            const std::size_t frameBytes = 2 * static_cast<std::size_t>(channels);
            // A stereo frame is 4 bytes, so 10 bytes of data would leave half a frame and are
            // refused.
            if (data.size() % frameBytes != 0) throw Error("{}: the sound data ends inside a frame", name);
            std::vector<std::int16_t> samples(data.size() / 2);
            for (std::size_t i = 0; i < samples.size(); ++i) {
                const auto low = static_cast<unsigned char>(data[2 * i]);
                const auto high = static_cast<unsigned char>(data[2 * i + 1]);
                // The bytes 00 80 in hex make 0x8000, which becomes -32768.
                samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
            }
            return FromSamples(std::move(samples), channels, sampleRate);
        } else {
            reader.Take(size);
        }
        // A chunk of 3 bytes takes up 4. The last one may lack its padding, hence the check.
        if (size % 2 == 1 && reader.Left() > 0) reader.Take(1);  // chunks are padded to an even length
    }
    throw Error("{}: the sound file has no {}", name, channels == 0 ? "format" : "data");
}

}  // namespace dustline
