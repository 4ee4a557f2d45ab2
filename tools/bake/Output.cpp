/*
 * Gathers what a recipe makes as named files in memory. Meshes, pictures, sounds and JSON are
 * first encoded to bytes, drawings go in as they are, and all of them end in AddFile, which
 * refuses a name already taken. Authored input comes through ReadSource, which notes a digest of
 * the bytes under their path; ReadJson parses on top of it. Recipe constructors fill one shared
 * table by name, which AllRecipes hands out.
 */
#include <stb_image_write.h>

#include <cmath>

#include "bake/Digest.h"
#include "bake/Recipe.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace dustline::bake {

namespace {

// The table is built on first use, because recipes in other source files register during static
// initialization, whose order between files is not fixed.
std::map<std::string, Recipe::Function>& Registry() {
    static std::map<std::string, Recipe::Function> recipes;
    return recipes;
}

// Clamping first keeps the result within a byte; rounding makes 0.5 into 128, where truncation
// would give 127.
std::uint8_t ToByte(float channel) { return std::uint8_t(std::lround(Clamp01(channel) * 255)); }

// Lowest byte first: 44100 is 0xac44, so four bytes come out as 44 ac 00 00.
void AppendLittle(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char(value >> (8 * i) & 0xff));
}

}  // namespace

Recipe::Recipe(std::string_view name, Function function) {
    // Runs before main, where an exception would end the program without a word.
    if (!Registry().emplace(std::string(name), function).second) {
        fmt::print(stderr, "two recipes are named {}\n", name);
        std::abort();
    }
}

const std::map<std::string, Recipe::Function>& AllRecipes() { return Registry(); }

void Output::AddFile(std::string file, std::string bytes) {
    // The error needs the name after `file` has been moved from.
    std::string name = file;
    if (!files_.emplace(std::move(file), std::move(bytes)).second) throw Error("{} is made twice", name);
}

void Output::AddMesh(std::string_view id, const MeshData& mesh) { AddFile(std::string(id) + ".glb", EncodeGlb(mesh)); }

void Output::AddPicture(std::string_view id, int width, int height, std::span<const Color> pixels) {
    // The signs are checked before the casts, and the product is taken in size_t so that large
    // sizes do not overflow int.
    if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * std::size_t(height))
        throw Error("{}: a picture of {}x{} has {} pixels", id, width, height, pixels.size());
    std::vector<std::uint8_t> rgba;
    rgba.reserve(pixels.size() * 4);
    for (Color c : pixels) {
        for (float channel : {c.r, c.g, c.b, c.a}) rgba.push_back(ToByte(channel));
    }
    std::string png;
    // A lambda without captures converts to the C callback; the string reaches it through
    // `context`, and appending lets the data come in pieces.
    auto write = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), std::size_t(size));
    };
    if (!stbi_write_png_to_func(write, &png, width, height, 4, rgba.data(), width * 4))
        throw Error("{}: could not encode the picture", id);
    AddFile(std::string(id) + ".png", std::move(png));
}

// The bake turns every drawing into a picture, authored ones and made ones alike.
void Output::AddSvg(std::string_view id, std::string svg) { AddFile(std::string(id) + ".svg", std::move(svg)); }

void Output::AddSound(std::string_view id, std::span<const float> samples, int sampleRate) {
    if (sampleRate <= 0) throw Error("{}: a sound at {} Hz", id, sampleRate);
    // Two bytes a sample: 44100 samples take 88200 bytes.
    const auto dataSize = std::uint32_t(samples.size() * 2);
    std::string wav = "RIFF";
    // The size of all that follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data
    // chunk's header, then the samples.
    AppendLittle(wav, 36 + dataSize, 4);
    wav += "WAVEfmt ";
    AppendLittle(wav, 16, 4);
    AppendLittle(wav, 1, 2);  // PCM
    AppendLittle(wav, 1, 2);  // mono
    AppendLittle(wav, std::uint32_t(sampleRate), 4);
    AppendLittle(wav, std::uint32_t(sampleRate) * 2, 4);
    AppendLittle(wav, 2, 2);
    AppendLittle(wav, 16, 2);
    wav += "data";
    AppendLittle(wav, dataSize, 4);
    for (float sample : samples) {
        // Checked before rounding, since lround has no defined result for NaN.
        if (!std::isfinite(sample)) throw Error("{}: a sound holds a sample that is not a number", id);
        auto value = std::int16_t(std::lround(Clamp(sample, -1, 1) * 32767));
        AppendLittle(wav, std::uint16_t(value), 2);
    }
    AddFile(std::string(id) + ".wav", std::move(wav));
}

void Output::AddJson(std::string_view id, const Json& value, std::string_view extension) {
    AddFile(std::string(id) + std::string(extension), value.Dump());
}

std::string Output::ReadSource(std::string_view path) const {
    std::string bytes = Files::Read(sourceFolder_ + "/" + std::string(path));
    sourcesRead_[std::string(path)] = Digest(bytes);
    return bytes;
}

Json Output::ReadJson(std::string_view path) const {
    std::string text = ReadSource(path);
    // Only parsing is inside the try, so an error from the reading itself passes on unchanged.
    try {
        return Json::Parse(text);
    } catch (const std::exception& error) {
        throw Error("Assets/{}: {}", path, error.what());
    }
}

}  // namespace dustline::bake
