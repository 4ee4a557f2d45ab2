// The level map: a valley that winds up through a canyon, the level markers along it, the dots of the route
// between them, and the clouds over its edges. Everything lies in the xy plane and faces a camera that looks along
// +z; depth grows away from the camera.

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "bake/Recipe.h"
#include "bake/recipes/Modelling.h"

namespace dustline::bake {
namespace {

const Vec3 kTowardCamera{0, 0, -1};

// Never returns an empty list, which Pick and the `% size()` lookups in MakeValley depend on.
std::vector<Color> Colors(const Json& list, Color fallback) {
    std::vector<Color> colors;
    for (const Json& c : list.Items()) colors.push_back(c.AsColor());
    if (colors.empty()) colors.push_back(fallback);
    return colors;
}

// `share` from 0 to 1 spans the palette evenly: with three colours 0.5 gives index 1, and 1 gives
// 3, which is cut back to the last, 2. An empty palette must not come here.
Color Pick(const std::vector<Color>& palette, float share) {
    const auto i = std::size_t(Clamp01(share) * float(palette.size()));
    return palette[std::min(i, palette.size() - 1)];
}

float Round(float value) { return std::round(value * 100) / 100; }

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only set the slope there. Neighbouring
// stretches have the same slope at their common marker, so they join without a kink.
Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

/// The route: the markers, and the curve through them.
struct Route {
    std::vector<Vec2> markers;
    std::vector<Vec2> curve;  // dense points from the first marker to the last, rising in y

    /// The curve's point from marker `from` to the next, at `t` from 0 to 1.
    Vec2 Along(int from, float t) const {
        const int last = int(markers.size()) - 1;
        auto at = [&](int i) { return markers[std::size_t(std::clamp(i, 0, last))]; };
        return CatmullRom(at(from - 1), at(from), at(from + 1), at(from + 2), t);
    }
    /// Where the curve crosses the height y; beyond its ends, where it ends.
    float CentreAt(float y) const {
        if (y <= curve.front().y) return curve.front().x;
        if (y >= curve.back().y) return curve.back().x;
        // The two returns above leave y strictly between the ends, so `after` is neither the first
        // point nor past the last, and `after - 1` exists. The search and the division rely on
        // MakeRoute's strictly rising curve.
        const auto after = std::lower_bound(curve.begin(), curve.end(), y, [](Vec2 p, float v) { return p.y < v; });
        const Vec2 b = *after, a = *(after - 1);
        return a.x + (b.x - a.x) * InverseLerp(a.y, b.y, y);
    }
};

Route MakeRoute(const Json& t) {
    const int levels = std::max(2, t["levels"].IntOr(100));
    const float spacing = t["spacing"].FloatOr(3.2f), swing = t["swing"].FloatOr(6), turn = t["turn"].FloatOr(0.62f);
    Dice dice(17);
    Route route;
    for (int i = 0; i < levels; ++i) {
        // Drawn for marker 0 as well, though not used there, so each marker takes the same draws:
        // one for x, then one for y. Marker 0 always lands on (0, 0).
        const float wobble = dice.Range(-0.8f, 0.8f);
        const float x = i == 0 ? 0 : swing * std::sin(float(i) * turn) + wobble;
        route.markers.emplace_back(Round(x), Round(float(i) * spacing + dice.Range(-0.3f, 0.3f) * float(i > 0)));
    }
    for (int i = 0; i + 1 < levels; ++i) {
        // t = 1 is left out because the next stretch begins with that point; only the last marker
        // has to be added afterwards. A hundred levels give 99 * 16 + 1 = 1585 points.
        for (int k = 0; k < 16; ++k) route.curve.push_back(route.Along(i, float(k) / 16));
    }
    route.curve.push_back(route.markers.back());
    // Keep the curve rising, so that it can be read by height.
    for (std::size_t i = 1; i < route.curve.size(); ++i)
        route.curve[i].y = std::max(route.curve[i].y, route.curve[i - 1].y + 1e-3f);
    return route;
}

/// The dots of each stretch, evenly spaced along the curve and clear of both markers.
Json MakeRouteLine(const Json& t, const Route& route) {
    const float gap = t["dotGap"].FloatOr(0.62f), clearance = t["dotClearance"].FloatOr(1);
    Json dots = Json::Array();
    for (int from = 0; from + 1 < int(route.markers.size()); ++from) {
        std::vector<Vec2> points;
        // `lengths[k]` is the distance walked from the marker to `points[k]`, so that dots can be
        // spaced by length; equal steps of t are not equal distances.
        std::vector<float> lengths{0};
        for (int k = 0; k <= 64; ++k) {
            points.push_back(route.Along(from, float(k) / 64));
            if (k > 0) lengths.push_back(lengths.back() + glm::length(points[k] - points[k - 1]));
        }
        const float length = lengths.back(), usable = length - 2 * clearance;
        // A stretch 4 long leaves 2 usable at the defaults: int(3.2) + 1 is 4 dots, at 1, 1.67,
        // 2.33 and 3. The lower bound of 2 also keeps `count - 1` from being zero.
        const int count = std::clamp(int(usable / gap) + 1, 2, 8);
        for (int d = 0; d < count; ++d) {
            const float at = clearance + usable * float(d) / float(count - 1);
            const auto after = std::lower_bound(lengths.begin(), lengths.end(), at);
            // At least 1, so that there is a point before it, and at most the last index, in case
            // rounding carries `at` past the full length.
            const std::size_t i = std::clamp<std::size_t>(std::size_t(after - lengths.begin()), 1, points.size() - 1);
            const Vec2 p = glm::mix(points[i - 1], points[i], InverseLerp(lengths[i - 1], lengths[i], at));
            // Named after the level the stretch leads to: from marker 0, which is Level_1, the
            // dots are 2_1, 2_2 and so on. They sit 0.1 behind the markers.
            dots.Push(Json::Object({{"name", fmt::format("{}_{}", from + 2, d + 1)},
                                    {"include", "route:Map/Dot"},
                                    {"active", false},
                                    {"position", Vec3(Round(p.x), Round(p.y), 0.1f)}}));
        }
    }
    return Json::Object(
        {{"name", "RouteLine"}, {"components", Json::Object({{"RouteLineView", Json::Object()}})}, {"children", dots}});
}

Json MakeMarkers(const Route& route) {
    Json markers = Json::Array();
    for (std::size_t i = 0; i < route.markers.size(); ++i) {
        const Vec2 p = route.markers[i];
        markers.Push(Json::Object({{"name", fmt::format("Level_{}", i + 1)},
                                   {"include", "route:Map/Marker"},
                                   {"position", Vec3(p.x, p.y, 0)}}));
    }
    return Json::Object({{"name", "Markers"}, {"children", markers}});
}

// The shape of the ground as a function of x and y, so that the grid, its colours and the trees
// agree. It holds references and must not outlive the route.
struct Land {
    const Json& t;
    const Route& route;
    // Half the floor's width, the distance over which a wall climbs, the climb in depth, and the
    // floor's z. MakeValley fills them by position, so the order matters.
    float valley, wall, relief, floorDepth;

    /// 0 on the valley floor, 1 on the rims, in steps like layered rock.
    float Height(float x, float y) const {
        const float off = std::abs(x - route.CentreAt(y));
        const float foot = valley + 0.9f * Noise(Vec3(x * 0.11f, y * 0.11f, 0.4f));
        // With no noise and the defaults, 5.2 from the centre gives (5.2 - 3.4) / 3.6 = 0.5, so
        // `rise`, `steps` and the result are 0.5.
        const float rise = SmoothStep(0, 1, (off - foot) / wall);
        const float steps = std::floor(rise * 4) / 4;
        const float bumps = 0.06f * Noise(Vec3(x * 0.35f, y * 0.35f, 2.2f));
        // Scaling the bumps by `rise` keeps the floor at exactly 0, which the small limits for
        // river, floor colour and trees count on.
        return Clamp01(0.55f * steps + 0.45f * rise + bumps * rise);
    }
    float RiverOffset(float x, float y) const {
        // Measured along x only. The river snakes up to 2.5 to either side of the route's centre.
        return std::abs(x - (route.CentreAt(y) + 1.9f * std::sin(y * 0.21f) + 0.6f * std::sin(y * 0.57f)));
    }
    Vec3 Point(float x, float y) const {
        // Larger z is farther from the camera, so the river bed lies 0.25 deeper and the rock
        // comes nearer: at the defaults the floor is at 4, the bed at 4.25 and the rims at 1.4.
        const float wet = RiverOffset(x, y) < 0.55f && Height(x, y) < 0.05f ? 0.25f : 0;
        return {x, y, floorDepth + wet - relief * Height(x, y)};
    }
};

MeshData MakeValley(const Json& t, const Route& route) {
    const float width = t["width"].FloatOr(32), margin = t["margin"].FloatOr(8), cell = t["cell"].FloatOr(0.8f);
    const Land land{t,
                    route,
                    t["valley"].FloatOr(3.4f),
                    t["wall"].FloatOr(3.6f),
                    t["relief"].FloatOr(2.6f),
                    t["floorDepth"].FloatOr(4)};
    const auto floors = Colors(t["floorColors"], Color::Hex(0xe3c28a));
    const auto walls = Colors(t["wallColors"], Color::Hex(0xc67b4b));
    const auto rims = Colors(t["rimColors"], Color::Hex(0xebcc98));
    const auto trees = Colors(t["treeColors"], Color::Hex(0x718f45));
    const Color river = t["riverColor"].AsColor();
    const float bottom = route.markers.front().y - margin, top = route.markers.back().y + margin;
    const int across = std::max(1, int(std::ceil(width / cell))),
              up = std::max(1, int(std::ceil((top - bottom) / cell)));
    // The grid's inner points are pushed about, so that the facets read as cut stone rather than tiles.
    auto at = [&](int i, int j) {
        // The shift depends on i and j alone, so cells that share a corner compute the same point
        // and no cracks open. Points on the border do not move off it.
        float x = -width / 2 + width * float(i) / float(across), y = bottom + (top - bottom) * float(j) / float(up);
        if (i > 0 && i < across) x += 0.38f * cell * Noise(Vec3(float(i) * 0.71f, float(j) * 0.53f, 11.3f));
        if (j > 0 && j < up) y += 0.38f * cell * Noise(Vec3(float(i) * 0.67f, float(j) * 0.79f, 4.9f));
        return land.Point(x, y);
    };
    auto colour = [&](Vec3 a, Vec3 b, Vec3 c) {
        const Vec3 mid = (a + b + c) / 3.0f;
        const float h = land.Height(mid.x, mid.y);
        const float n = Noise(Vec3(mid.x * 0.3f, mid.y * 0.3f, 7.1f)) * 0.5f + 0.5f;
        // The same 0.55 as in Land::Point, so that the painted river follows the sunken bed. The
        // colour is judged at the facet's middle, the bed at its corners.
        if (h < 0.06f) return land.RiverOffset(mid.x, mid.y) < 0.55f ? river.Shaded(0.95f + 0.1f * n) : Pick(floors, n);
        if (h > 0.9f) return Pick(rims, n * 0.9f + (n > 0.8f ? 0.2f : 0));
        // Bands of rock by height, as in layered sandstone.
        return walls[std::size_t(h * 9 + n * 0.8f) % walls.size()];
    };
    MeshBuilder b;
    for (int j = 0; j < up; ++j) {
        for (int i = 0; i < across; ++i) {
            const Vec3 p00 = at(i, j), p10 = at(i + 1, j), p01 = at(i, j + 1), p11 = at(i + 1, j + 1);
            // Alternate the diagonal, so that the facets do not all lean one way.
            if ((i + j) % 2 == 0) {
                b.Facing(p00, p10, p11, kTowardCamera, colour(p00, p10, p11));
                b.Facing(p00, p11, p01, kTowardCamera, colour(p00, p11, p01));
            } else {
                b.Facing(p00, p10, p01, kTowardCamera, colour(p00, p10, p01));
                b.Facing(p10, p11, p01, kTowardCamera, colour(p10, p11, p01));
            }
        }
    }
    // Trees: low cones on the valley floor and along the rims, kept off the route and the river.
    Dice dice(29);
    // The number of tries, not of trees: places on the slopes, the route or the river are dropped.
    const int count = t["trees"].IntOr(900);
    for (int k = 0; k < count; ++k) {
        const float x = dice.Range(-width / 2 + 0.5f, width / 2 - 0.5f), y = dice.Range(bottom + 0.5f, top - 0.5f);
        // Everything random is drawn before the place is judged, so a dropped tree uses as many
        // draws as a planted one, and later trees keep their places when the land changes.
        const float radius = dice.Range(0.28f, 0.45f), tall = dice.Range(0.5f, 0.9f);
        const Color shade = trees[std::size_t(dice.Next() * float(trees.size())) % trees.size()];
        const float h = land.Height(x, y);
        const bool onFloor = h < 0.04f && std::abs(x - route.CentreAt(y)) > 1.4f && land.RiverOffset(x, y) > 0.9f;
        if (!onFloor && h < 0.93f) continue;
        const Vec3 base = land.Point(x, y);
        const Vec3 apex = base + Vec3(0.12f, 0.18f, -tall);
        const int sides = 5;
        for (int s = 0; s < sides; ++s) {
            const float a0 = 2 * kPi * float(s) / float(sides), a1 = 2 * kPi * float(s + 1) / float(sides);
            const Vec3 r0 = base + Vec3(std::cos(a0), std::sin(a0), 0) * radius;
            const Vec3 r1 = base + Vec3(std::cos(a1), std::sin(a1), 0) * radius;
            const Vec3 out = (r0 + r1) * 0.5f - base + kTowardCamera * 0.3f;
            // Brightest near an angle of 2.4, up and to the left, at about 1.1, and darkest
            // opposite at about 0.7.
            b.Facing(r0, r1, apex, out, shade.Shaded(0.9f + 0.2f * std::cos(a0 - 2.4f)));
        }
    }
    b.Mottle(0.05f, 0.5f);
    return b.Finish();
}

/// A flat heap of puffs, white on top and a little blue-grey underneath.
MeshData MakeCloud(Color color, int seed) {
    Dice dice(std::uint64_t(100 + seed));
    MeshBuilder b;
    // Seeds 1, 2 and 3 give 5, 6 and 4 puffs.
    const int puffs = 4 + seed % 3;
    for (int p = 0; p < puffs; ++p) {
        const Vec3 centre(dice.Range(-2.2f, 2.2f), dice.Range(-0.5f, 0.6f), 0);
        const float radius = dice.Range(0.9f, 1.5f) * (1 - std::abs(centre.x) / 5);
        const int rings = 4, around = 8;
        auto point = [&](int r, int a) {
            const float lat = kPi * float(r) / float(rings) - kPi / 2, lon = 2 * kPi * float(a) / float(around);
            return centre + Vec3(std::cos(lat) * std::cos(lon) * radius, std::cos(lat) * std::sin(lon) * radius * 0.7f,
                                 std::sin(lat) * radius * 0.25f);
        };
        for (int r = 0; r < rings; ++r) {
            for (int a = 0; a < around; ++a) {
                const Vec3 p00 = point(r, a), p01 = point(r, a + 1), p10 = point(r + 1, a), p11 = point(r + 1, a + 1);
                const Vec3 out = (p00 + p11) * 0.5f - centre;
                // `out.y / radius` runs from about -0.7 to 0.7, so the underside gets 0.86 and
                // whatever is above 0.4 the full colour.
                const Color shade = color.Shaded(0.86f + 0.14f * Clamp01(out.y / radius + 0.6f));
                // In the first and last rows two corners meet at a pole, so one of the two
                // triangles would have no area and is left out.
                if (r > 0) b.Facing(p00, p01, p11, out, shade);
                if (r + 1 < rings) b.Facing(p00, p11, p10, out, shade);
            }
        }
    }
    return b.Finish();
}

Json MakeClouds(const Json& t, const Route& route) {
    // These keys and defaults must match MakeValley's, or the clouds no longer lie over the
    // valley's edges.
    const float width = t["width"].FloatOr(32), margin = t["margin"].FloatOr(8);
    const float bottom = route.markers.front().y - margin, top = route.markers.back().y + margin;
    Dice dice(41);
    Json clouds = Json::Array();
    int n = 0;
    for (float y = bottom + 4; y < top; y += dice.Range(7, 12)) {
        const float side = n % 2 == 0 ? -1.0f : 1.0f;
        const float x = side * (width / 2 - dice.Range(0.5f, 2.5f));
        const float scale = dice.Range(0.8f, 1.3f);
        // The braces are evaluated in order, so `++n` in the name comes before `n % 3` in the
        // mesh: Cloud1 uses mesh Cloud2, the next ones 3 and 1.
        clouds.Push(Json::Object(
            {{"name", fmt::format("Cloud{}", ++n)},
             {"position", Vec3(Round(x), Round(y), -0.8f)},
             {"scale", Round(scale)},
             {"components",
              Json::Object({{"MeshRenderer", Json::Object({{"mesh", fmt::format("route:Map/Cloud{}", n % 3 + 1)},
                                                           {"materials", Json::Array({"route:Map/Cloud"})},
                                                           {"castShadows", false}})}})}}));
    }
    return Json::Object({{"name", "Clouds"}, {"children", clouds}});
}

void BakeLevelMap(Output& out) {
    const Json tuning = out.ReadJson("Recipes/LevelMap.json");
    // Made once and shared, so that the ground, the markers, the dots and the clouds follow the
    // same line.
    const Route route = MakeRoute(tuning);
    out.AddMesh("route:Map/Valley", MakeValley(tuning, route));
    const Color cloud = tuning["cloudColor"].AsColor();
    // The numbers 1 to 3 have to cover what `n % 3 + 1` in MakeClouds can give.
    for (int i = 1; i <= 3; ++i) out.AddMesh(fmt::format("route:Map/Cloud{}", i), MakeCloud(cloud, i));
    out.AddJson("route:Map/Markers", MakeMarkers(route));
    out.AddJson("route:Map/RouteLine", MakeRouteLine(tuning, route));
    out.AddJson("route:Map/Clouds", MakeClouds(tuning, route));
}

const Recipe kLevelMap("levelMap", BakeLevelMap);

}  // namespace
}  // namespace dustline::bake
