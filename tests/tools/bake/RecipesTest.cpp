#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "bake/Recipe.h"

namespace dustline::bake {
namespace {

const char* const kRecipes[] = {"roadKit", "roadSet", "levelProps", "truck",
                                "scenery", "sounds",  "effects",    "levelMap"};

std::map<std::string, std::string> Cook(const std::string& recipe) {
    Output output(DUSTLINE_ASSETS_FOLDER);
    AllRecipes().at(recipe)(output);
    return output.Files();
}

TEST(RecipesTest, EachGivesTheSameBytesEveryTimeAndWholeMeshes) {
    for (const char* recipe : kRecipes) {
        SCOPED_TRACE(recipe);
        auto files = Cook(recipe);
        EXPECT_FALSE(files.empty());
        EXPECT_EQ(files, Cook(recipe));
        for (const auto& [file, bytes] : files) {
            if (!file.ends_with(".glb")) continue;
            MeshData mesh = DecodeGlb(bytes);
            EXPECT_GT(mesh.indices.size(), 30u) << file;
            EXPECT_EQ(mesh.colors.size(), mesh.positions.size()) << file;
            EXPECT_EQ(mesh.normals.size(), mesh.positions.size()) << file;
        }
    }
}

TEST(RecipesTest, RoadPiecesJoinEndToEnd) {
    auto kit = Cook("roadKit");
    auto bounds = [&](const char* id) { return DecodeGlb(kit.at(std::string(id) + ".glb")).ComputeBounds(); };
    // Each starts at the origin heading along +z, with its surface at y = 0.
    Bounds straight = bounds("Kit/Road/Straight");
    EXPECT_NEAR(straight.min.z, 0, 1e-3f);
    EXPECT_NEAR(straight.max.z, 20, 1e-3f);
    EXPECT_NEAR(straight.max.y, 0.04f, 0.01f);
    // The curve turns right through a quarter circle of 20 m: it ends heading along +x, 20 m over and 20 m on.
    Bounds curve = bounds("Kit/Road/CurveRight");
    EXPECT_NEAR(curve.max.x, 20, 0.05f);
    EXPECT_NEAR(curve.min.z, 0, 0.05f);
    EXPECT_GT(curve.max.z, 20);
    // The climb ends level, high above where it began.
    Bounds climb = bounds("Kit/Road/Climb");
    EXPECT_GT(climb.max.y, 5);
    MeshData ramp = DecodeGlb(kit.at("Kit/Road/Ramp.glb"));
    EXPECT_NEAR(ramp.ComputeBounds().max.y, 1.6f + 0.02f, 0.05f);
}

/// The samples of a 16-bit mono WAV file.
std::vector<float> Samples(const std::string& wav) {
    std::vector<float> samples((wav.size() - 44) / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        std::int16_t value;
        std::memcpy(&value, wav.data() + 44 + 2 * i, 2);
        samples[i] = float(value) / 32767;
    }
    return samples;
}

TEST(RecipesTest, LoopsJoinWithoutAClickAndEffectsEndInSilence) {
    auto sounds = Cook("sounds");
    ASSERT_TRUE(sounds.count("Sounds/EngineLoop.wav") && sounds.count("Sounds/TyreLoop.wav"));
    for (const auto& [loop, wav] : sounds) {
        if (loop.find("Loop") == std::string::npos) continue;
        std::vector<float> s = Samples(wav);
        ASSERT_GT(s.size(), 1000u) << loop;
        // The jump across the seam is no bigger than the sound's usual steps.
        float largest = 0;
        for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), largest) << loop;
        EXPECT_GT(largest, 0.01f) << loop;
    }
    EXPECT_GE(sounds.size(), 12u) << "the loops and ten effects";
    for (const auto& [effect, wav] : sounds) {
        if (effect.find("Loop") != std::string::npos) continue;
        std::vector<float> s = Samples(wav);
        EXPECT_LT(std::abs(s.back()), 0.01f) << effect;
        EXPECT_LT(std::abs(s.front()), 0.01f) << effect;
        EXPECT_GT(*std::max_element(s.begin(), s.end()), 0.3f) << effect;
    }
}

/// dB below full scale of the loudest 20 ms, which is how loud a short sound seems.
float Loudness(const std::vector<float>& s) {
    const std::size_t window = 882;
    float loudest = 0;
    for (std::size_t from = 0; from < s.size(); from += window / 4) {
        const std::size_t to = std::min(s.size(), from + window);
        float sum = 0;
        for (std::size_t i = from; i < to; ++i) sum += s[i] * s[i];
        loudest = std::max(loudest, sum / float(window));
    }
    return 10 * std::log10(std::max(loudest, 1e-12f));
}

float Median(std::vector<float> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

TEST(RecipesTest, EffectsAndEnginesAreLevelMatchedAndTheTicksKeepTime) {
    auto sounds = Cook("sounds");
    const char* const effects[] = {"Click",     "Coin",     "Checkpoint", "Win",     "Fail",
                                   "Countdown", "Purchase", "Crash",      "Landing", "Whoosh"};
    const char* const ticks[] = {"HazardTick", "CounterTick"};
    std::map<std::string, float> level;
    for (const auto& [file, wav] : sounds) {
        const std::string name = file.substr(7, file.size() - 11);  // Sounds/<name>.wav
        level[name] = Loudness(Samples(wav));
        RecordProperty(name + "_loudness_db", std::to_string(level[name]));
    }
    std::vector<float> levels;
    for (const char* effect : effects) {
        ASSERT_TRUE(level.count(effect)) << effect;
        levels.push_back(level[effect]);
    }
    const float middle = Median(levels);
    for (const char* effect : effects) EXPECT_NEAR(level[effect], middle, 3.5f) << effect;
    // The ticks sit under the effects, never lost beneath them.
    for (const char* tick : ticks) {
        ASSERT_TRUE(level.count(tick)) << tick;
        EXPECT_LT(level[tick], middle + 1) << tick;
        EXPECT_GT(level[tick], middle - 10) << tick;
    }
    std::vector<float> engines;
    for (const auto& [name, loudness] : level)
        if (name.ends_with("EngineLoop")) engines.push_back(loudness);
    ASSERT_EQ(engines.size(), 5u) << "one for each car";
    for (float engine : engines) EXPECT_NEAR(engine, Median(engines), 3) << "no car's engine drowns another's";

    // The counter plays its tick again at every change, up to once a frame: each is over before the next.
    EXPECT_LT(Samples(sounds.at("Sounds/CounterTick.wav")).size(), 44100u / 30);
    // The hazard relay is played again when it ends: one click and one clack a second, as the lights blink.
    const std::vector<float> relay = Samples(sounds.at("Sounds/HazardTick.wav"));
    EXPECT_EQ(relay.size(), 44100u);
    auto loudAt = [&](float from, float to) {
        float peak = 0;
        for (std::size_t i = std::size_t(from * 44100); i < std::size_t(to * 44100); ++i)
            peak = std::max(peak, std::abs(relay[i]));
        return peak;
    };
    EXPECT_GT(loudAt(0, 0.05f), 0.3f);
    EXPECT_GT(loudAt(0.5f, 0.55f), 0.3f);
    EXPECT_LT(loudAt(0.1f, 0.45f), 0.01f);
    EXPECT_LT(loudAt(0.6f, 1), 0.01f);
}

}  // namespace
}  // namespace dustline::bake
