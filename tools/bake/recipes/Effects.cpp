// Pictures for particles: a soft, lumpy puff of dust.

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
}

const Recipe kEffects("effects", BakeEffects);

}  // namespace
}  // namespace dustline::bake
