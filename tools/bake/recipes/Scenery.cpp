// The land around the roads: a wide swelling ground, loose rocks, and layered cliffs for the middle distance.

#include <array>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "bake/Recipe.h"
#include "bake/recipes/Modelling.h"

namespace dustline::bake {
namespace {

// A missing or empty colour list yields `fallback`, so the result has at least one entry as long
// as `fallback` does. `Pick`, the modulo in `BuildRock` and the `front()` in `BuildCliff` all need
// that.
std::vector<Color> Palette(const Json& colors, const std::vector<Color>& fallback) {
    std::vector<Color> palette;
    for (const Json& c : colors.Items()) palette.push_back(c.AsColor());
    return palette.empty() ? fallback : palette;
}

// Maps noise of -1 to 1 onto equal shares of the palette and clamps what lies beyond. With two
// colours, noise -0.2 gives 0.4 * 2 = 0.8, the first; noise 0 gives index 1, the second. Noise 1
// would give index 2, one past the end, hence the `min`.
Color Pick(const std::vector<Color>& palette, float noise) {
    auto i = std::size_t(Clamp01(noise * 0.5f + 0.5f) * float(palette.size()));
    return palette[std::min(i, palette.size() - 1)];
}

MeshData BuildGround(const Json& t) {
    const float size = t["size"].FloatOr(400), height = t["height"].FloatOr(2.5f), level = t["level"].FloatOr(-9);
    // At least one cell, since `at` divides by the count.
    const int cells = std::max(1, t["cells"].IntOr(40));
    const auto palette = Palette(t["colors"], {Color::Hex(0xd9b27c), Color::Hex(0xc28f5c)});
    // Depends on the grid indices alone, so neighbouring cells compute identical corners and the
    // ground has no cracks. The grid is centred on the origin: with the defaults x and z run from
    // -200 to 200 in cells of 10.
    auto at = [&](int i, int j) {
        float x = (float(i) / float(cells) - 0.5f) * size, z = (float(j) / float(cells) - 0.5f) * size;
        // Broad swells, with bumps four times as fine and 0.3 times as high laid over them.
        float y = level + height * Noise(Vec3(x * 0.015f, z * 0.015f, 0.2f)) +
                  height * 0.3f * Noise(Vec3(x * 0.06f, z * 0.06f, 1.7f));
        return Vec3(x, y, z);
    };
    MeshBuilder b;
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            Vec3 p00 = at(i, j), p10 = at(i + 1, j), p01 = at(i, j + 1), p11 = at(i + 1, j + 1);
            Vec3 mid = (p00 + p11) * 0.5f;
            // The two triangles of a cell sample the noise at different offsets, so their colours
            // vary independently. The factor 1.6 favours the ends of a palette of three or more
            // colours.
            Color c0 = Pick(palette, Noise(mid * 0.05f + Vec3(3.1f)) * 1.6f);
            Color c1 = Pick(palette, Noise(mid * 0.05f + Vec3(5.3f)) * 1.6f);
            b.Facing(p00, p01, p11, kUp, c0);
            b.Facing(p00, p11, p10, kUp, c1);
        }
    }
    return b.Finish();
}

/// An icosahedron, split once and pushed about: a faceted boulder of about unit size.
MeshData BuildRock(const Json& t, int index) {
    const float roughness = t["roughness"].FloatOr(0.28f), size = t["size"].FloatOr(1.6f);
    const auto palette = Palette(t["colors"], {Color::Hex(0xa57b5c)});
    // The golden ratio, which puts the twelve corners below at equal distances from the centre and
    // from their neighbours.
    const float g = (1 + std::sqrt(5.0f)) / 2;
    std::vector<Vec3> corners = {{-1, g, 0},  {1, g, 0},  {-1, -g, 0}, {1, -g, 0}, {0, -1, g},  {0, 1, g},
                                 {0, -1, -g}, {0, 1, -g}, {g, 0, -1},  {g, 0, 1},  {-g, 0, -1}, {-g, 0, 1}};
    const int faces[20][3] = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                              {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                              {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    // Moves each rock to its own region of the noise, so the shape differs by index yet repeats
    // from one bake to the next.
    const Vec3 seed(float(index) * 13.7f, 2.3f, float(index) * 5.1f);
    // The result depends only on the direction of `p`, so triangles that share a corner move it
    // alike and the surface stays closed. `size` is roughly the diameter: 1.6 gives a radius of
    // about 0.8 before the flattening.
    auto shape = [&](Vec3 p) {
        p = Normalized(p);
        float push = 1 + roughness * Noise(p * 1.3f + seed);
        Vec3 q = p * push * (size / 2);
        q.y *= 0.7f;  // rocks settle flatter than they are wide
        return q;
    };
    const Color base = palette[std::size_t(index) % palette.size()];
    MeshBuilder b;
    for (const auto& f : faces) {
        Vec3 a = corners[f[0]], c = corners[f[1]], d = corners[f[2]];
        // The midpoints lie inside the sphere until `shape` pushes them out; each face becomes
        // four triangles, 80 in all.
        Vec3 ab = (a + c) * 0.5f, bc = (c + d) * 0.5f, ca = (d + a) * 0.5f;
        for (const std::array<Vec3, 3>& t3 : {std::array<Vec3, 3>{a, ab, ca}, std::array<Vec3, 3>{ab, c, bc},
                                              std::array<Vec3, 3>{ca, bc, d}, std::array<Vec3, 3>{ab, bc, ca}}) {
            Vec3 p0 = shape(t3[0]), p1 = shape(t3[1]), p2 = shape(t3[2]);
            // The rock surrounds the origin, so the sum of a triangle's corners points away from
            // its inside.
            Vec3 outward = p0 + p1 + p2;
            // Only the size of `n.y` is used, so the corner order doesn't matter: an upright face
            // is shaded 0.85, a level one 1.10.
            Vec3 n = Normalized(glm::cross(p1 - p0, p2 - p0));
            // Dust settles on the tops.
            b.Facing(p0, p1, p2, outward, base.Shaded(0.85f + 0.25f * std::abs(n.y)));
        }
    }
    b.Mottle(0.08f, 2);
    return b.Finish();
}

/// A mesa of stacked, stepped layers in alternating bands of colour.
MeshData BuildCliff(const Json& t) {
    const float width = t["width"].FloatOr(34), depth = t["depth"].FloatOr(12), height = t["height"].FloatOr(30);
    const int layers = std::max(2, t["layers"].IntOr(9));
    const float roughness = t["roughness"].FloatOr(2.2f);
    const auto palette = Palette(t["colors"], {Color::Hex(0xc07a4f), Color::Hex(0xa9643f)});
    const int around = 16;
    // A fixed seed makes every bake alike. Adding, removing or reordering draws changes all the
    // layers that follow.
    Dice dice(5);
    std::vector<std::vector<Vec3>> rings;
    float y = -2;
    Vec2 lean(0);
    // One ring more than there are layers, because layer `l` spans rings `l` and `l + 1`.
    for (int l = 0; l <= layers; ++l) {
        // Cubed below, so the narrowing comes late: halfway up the ring keeps about 96% of its
        // width, at the top 65%.
        const float f = float(l) / float(layers);
        // Each layer steps in a little from the one beneath, more towards the top, and drifts a little aside.
        const float shrink = 1 - 0.35f * f * f;
        std::vector<Vec3>& ring = rings.emplace_back();
        for (int k = 0; k < around; ++k) {
            float a = 2 * kPi * float(k) / float(around);
            Vec3 dir(std::cos(a), 0, std::sin(a));
            float bump = roughness * Noise(Vec3(dir.x * 1.5f, float(l) * 0.7f, dir.z * 1.5f));
            float sag = dice.Range(-0.35f, 0.35f);
            ring.emplace_back(lean.x + dir.x * (width / 2 * shrink + bump), y + sag,
                              lean.y + dir.z * (depth / 2 * shrink + bump));
        }
        // Layers vary in thickness about an even share: 30 over 9 layers gives 2 to 4.7 each, so
        // `height` is approached, not met exactly.
        y += height / float(layers) * dice.Range(0.6f, 1.4f);
        lean += Vec2(dice.Range(-0.4f, 0.4f), dice.Range(-0.3f, 0.3f));
    }
    MeshBuilder b;
    for (int l = 0; l < layers; ++l) {
        const Color band = palette[std::size_t(l) % palette.size()];
        // The drift carries rings off the origin, so outward is measured from the ring's own
        // centre.
        Vec3 middle(0);
        for (Vec3 p : rings[l]) middle += p / float(around);
        for (int k = 0; k < around; ++k) {
            int m = (k + 1) % around;
            Vec3 a = rings[l][k], c = rings[l][m];
            // Each layer rises straight, then its top steps in to the next.
            Vec3 aTop(a.x, rings[l + 1][k].y, a.z), cTop(c.x, rings[l + 1][m].y, c.z);
            Vec3 outward = (a + c) * 0.5f - middle;
            // The walls are vertical, so their facing has no upward part.
            outward.y = 0;
            b.Facing(a, aTop, cTop, outward, band);
            b.Facing(a, cTop, c, outward, band);
            Color ledge = band.Shaded(1.12f);
            // Fills the gap between the wall's top edge and the next ring, which lie at the same
            // height at each corner.
            b.Facing(aTop, rings[l + 1][k], rings[l + 1][m], kUp, ledge);
            b.Facing(aTop, rings[l + 1][m], cTop, kUp, ledge);
        }
    }
    // Closes the top; the underside stays open.
    b.Polygon(rings.back(), kUp, palette.front().Shaded(1.15f));
    b.Mottle(0.05f, 0.2f);
    return b.Finish();
}

void BakeScenery(Output& out) {
    const Json tuning = out.ReadJson("Recipes/Scenery.json");
    const float distance = tuning["occlusion"]["distance"].FloatOr(2.5f);
    const float strength = tuning["occlusion"]["strength"].FloatOr(0.5f);
    out.AddMesh("Environment/Ground", BuildGround(tuning["ground"]));
    const int rocks = tuning["rocks"]["count"].IntOr(3);
    for (int i = 0; i < rocks; ++i)
        out.AddMesh(fmt::format("Environment/Rock{}", i + 1), BuildRock(tuning["rocks"], i));
    // `BuildCliff` returns finished mesh data, so it goes into a new builder to have its occlusion
    // baked.
    MeshBuilder cliff;
    cliff.Append(BuildCliff(tuning["cliff"]));
    cliff.BakeOcclusion(distance, strength);
    out.AddMesh("Environment/Cliff", cliff.Finish());
}

const Recipe kScenery("scenery", BakeScenery);

}  // namespace
}  // namespace dustline::bake
