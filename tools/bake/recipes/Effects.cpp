// Pictures for effects: a soft, lumpy puff of dust for particles, and streaks of falling water.

#include <cmath>
#include <vector>

#include "bake/Recipe.h"
#include "bake/recipes/Modelling.h"

namespace dustline::bake {
namespace {

void BakeEffects(Output& out) {
    const int size = 64;
    std::vector<Color> pixels;
    pixels.reserve(size * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vec2 p = (Vec2(float(x), float(y)) + 0.5f) / float(size) * 2.0f - 1.0f;
            // Lumpy at the rim, so that many together do not read as discs.
            const float edge = 0.85f + 0.15f * Noise(Vec3(p * 3.0f, 0.5f));
            const float fade = Clamp01(1 - glm::length(p) / edge);
            pixels.push_back(kWhite.WithAlpha(fade * fade * (3 - 2 * fade)));
        }
    }
    out.AddPicture("Effects/Dust", size, size, pixels);

    // Falling water: pale streaks of varying strength down a picture that repeats from top to bottom.
    const int width = 32, height = 64;
    std::vector<Color> water;
    water.reserve(width * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float u = float(x) / float(width), v = float(y) / float(height);
            const float streak =
                0.5f + 0.5f * Noise(Vec3(u * 9, std::sin(v * 2 * kPi) * 0.6f, std::cos(v * 2 * kPi) * 0.6f));
            water.push_back(Color{0.78f + 0.22f * streak, 0.9f + 0.1f * streak, 1, 0.55f + 0.45f * streak});
        }
    }
    out.AddPicture("Effects/Water", width, height, water);
}

const Recipe kEffects("effects", BakeEffects);

}  // namespace
}  // namespace dustline::bake
