/*
 * Builds WAV files byte by byte in memory and checks what AudioClip::Decode makes of them. The
 * helpers nest: Little writes numbers, Chunk puts an id and a size before a body, Format makes the
 * format chunk, and Wave wraps the chunks in the RIFF header. Each damaged case departs from a
 * valid file in one respect, so the cause named in the error can be checked.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace dustline {
namespace {

// Writes the lowest byte first, as RIFF needs: Little(1000, 4) gives E8 03 00 00.
std::string Little(std::uint32_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i) text += static_cast<char>(value >> (8 * i) & 0xFF);
    return text;
}

// The size counts the body alone. RIFF pads an odd body with one byte, which the caller has to
// add.
std::string Chunk(std::string_view id, std::string_view body) {
    return std::string(id) + Little(static_cast<std::uint32_t>(body.size()), 4) + std::string(body);
}

// The leading 1 marks plain PCM. For 2 channels at 44100 Hz and 16 bits the byte rate is 176400
// and a frame takes 4 bytes.
std::string Format(int channels, int rate, int bits) {
    return Chunk("fmt ", Little(1, 2) + Little(channels, 2) + Little(rate, 4) + Little(rate * channels * bits / 8, 4) +
                             Little(channels * bits / 8, 2) + Little(bits, 2));
}

// The extra 4 covers the word WAVE, which the RIFF size includes.
std::string Wave(std::string_view chunks) {
    return "RIFF" + Little(static_cast<std::uint32_t>(chunks.size() + 4), 4) + "WAVE" + std::string(chunks);
}

TEST(AudioClip, DecodesMonoAndStereoPcmPastOtherChunks) {
    // Samples 1, -2 (0xFFFE), 32767.
    const std::string samples = Little(1, 2) + Little(0xFFFE, 2) + Little(0x7FFF, 2) + Little(0x8000, 2);
    // The LIST body has three bytes, so a padding byte follows it. A decoder that forgot the
    // padding would miss the format chunk by one byte.
    const auto mono = AudioClip::Decode({"Sounds/Click", Wave(Chunk("LIST", "odd") + std::string(1, '\0') +
                                                              Format(1, 22050, 16) + Chunk("data", samples))});
    EXPECT_EQ(mono->Channels(), 1);
    EXPECT_EQ(mono->SampleRate(), 22050);
    EXPECT_EQ(mono->Samples(), (std::vector<std::int16_t>{1, -2, 32767, -32768}));

    const auto stereo = AudioClip::Decode({"Sounds/Wind", Wave(Format(2, 44100, 16) + Chunk("data", samples))});
    EXPECT_EQ(stereo->Channels(), 2);
    // Four samples over two channels make two frames, and the length counts frames.
    EXPECT_EQ(stereo->Frames(), 2u);
    EXPECT_FLOAT_EQ(stereo->Length(), 2.0f / 44100);
}

TEST(AudioClip, DamagedFilesRaiseAnErrorNamingTheFile) {
    // Four bytes are whole frames in mono, so the cases that use this fail for their format and
    // not for their data.
    const std::string data = Chunk("data", Little(0, 4));
    const struct {
        std::string bytes;
        std::string cause;
    } cases[] = {
        {"", "ends too soon"},
        {"RIFX" + Wave("").substr(4), "not a RIFF"},
        {Wave(Format(1, 8000, 8) + data), "16-bit"},
        {Wave(Format(3, 8000, 16) + data), "3 channels"},
        {Wave(Format(1, 0, 16) + data), "a rate of 0"},
        {Wave(Format(1, 8000, 16)), "no data"},
        {Wave(data), "before its format"},
        {Wave(Format(2, 8000, 16) + Chunk("data", "abcdef")), "inside a frame"},
        {Wave(Format(1, 8000, 16) + "data" + Little(1000, 4) + "ab"), "ends too soon"},
    };
    for (const auto& [bytes, cause] : cases) {
        try {
            // The id has no extension, yet the error has to name the file with .wav.
            AudioClip::Decode({"Sounds/Broken", bytes});
            ADD_FAILURE() << "decoded: " << cause;
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find("Sounds/Broken.wav"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(cause), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace dustline
