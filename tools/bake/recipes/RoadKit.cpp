// The road kit: each piece sweeps the road's cross-section along its centre line and stands it on rock. A piece
// starts at the origin heading along +z, with the driven surface's middle at y = 0; pieces join end to end, and a
// piece scaled by -1 in x is its mirror image (a curve to the left).

#include <cmath>
#include <functional>

#include "bake/Recipe.h"
#include "bake/recipes/Modelling.h"

namespace dustline::bake {
namespace {

struct RoadStyle {
    float width, thickness, edgeWear, crown, rutDepth, rutWidth, rutSpacing, step;
    float rockDepth, rockSpread, rockRoughness;
    Color dirt, rut, edge, side, bottom, rock, rockDark;
    float occlusionDistance, occlusionStrength;

    explicit RoadStyle(const Json& t) {
        width = t["width"].FloatOr(7);
        thickness = t["thickness"].FloatOr(1);
        edgeWear = t["edgeWear"].FloatOr(0.45f);
        crown = t["crown"].FloatOr(0.04f);
        rutDepth = t["rutDepth"].FloatOr(0.05f);
        rutWidth = t["rutWidth"].FloatOr(0.55f);
        rutSpacing = t["rutSpacing"].FloatOr(1.7f);
        step = t["step"].FloatOr(2);
        rockDepth = t["rockDepth"].FloatOr(9);
        rockSpread = t["rockSpread"].FloatOr(1.8f);
        rockRoughness = t["rockRoughness"].FloatOr(0.7f);
        const Json& c = t["colors"];
        dirt = ColorFrom(c["dirt"], Color::Hex(0xc99f68));
        rut = ColorFrom(c["rut"], Color::Hex(0xa27a4b));
        edge = ColorFrom(c["edge"], Color::Hex(0xdcbf8c));
        side = ColorFrom(c["side"], Color::Hex(0x9c7451));
        bottom = ColorFrom(c["bottom"], Color::Hex(0x6f5440));
        rock = ColorFrom(c["rock"], Color::Hex(0xa0765a));
        rockDark = ColorFrom(c["rockDark"], Color::Hex(0x7c5a46));
        occlusionDistance = t["occlusion"]["distance"].FloatOr(1.5f);
        occlusionStrength = t["occlusion"]["strength"].FloatOr(0.55f);
    }

    /// Clockwise seen from behind: across the top from left to right, down the right side, back under the slab.
    std::vector<ProfilePoint> Profile() const {
        const float half = width / 2, wear = edgeWear;
        std::vector<ProfilePoint> top = {{{-half - wear, -wear * 0.6f}, edge}, {{-half, 0}, dirt}};
        for (float center : {-rutSpacing / 2, rutSpacing / 2}) {
            if (center > 0) top.push_back({{0, crown}, dirt});
            top.push_back({{center - rutWidth / 2, crown * 0.4f}, rut});
            top.push_back({{center - rutWidth / 4, -rutDepth}, rut});
            top.push_back({{center + rutWidth / 4, -rutDepth}, rut});
            top.push_back({{center + rutWidth / 2, crown * 0.4f}, dirt});
        }
        top.push_back({{half, 0}, edge});
        top.push_back({{half + wear, -wear * 0.6f}, side});
        top.push_back({{half + wear, -thickness}, bottom});
        top.push_back({{-half - wear, -thickness}, side});
        return top;
    }

    /// The rock beneath, from inside the slab down to its foot, which stays level however high the road climbs;
    /// `along` (0 to 1) shapes its bumps, which fade out at both ends so that pieces meet.
    std::vector<ProfilePoint> Rock(float along, float distance, float height) const {
        const float depth = rockDepth + height;
        const float half = width / 2 + edgeWear - 0.05f;
        const float fade = std::sin(kPi * Clamp01(along));
        auto bump = [&](int i) { return rockRoughness * fade * Noise(Vec3(float(i) * 1.7f, distance * 0.35f, 0.5f)); };
        const float levels[] = {0.3f, 0.45f, 0.7f, 1.0f};  // of the depth
        std::vector<ProfilePoint> points;
        points.push_back({{-half, -thickness * 0.5f}, rock});
        points.push_back({{half, -thickness * 0.5f}, rock});
        int i = 0;
        for (float level : levels) {
            float x = half + rockSpread * level + bump(i++);
            points.push_back({{x, -thickness - (depth - thickness) * level}, level < 0.6f ? rock : rockDark});
        }
        points.back().color = rockDark;
        for (int k = int(std::size(levels)) - 1; k >= 0; --k) {
            float level = levels[k];
            float x = -half - rockSpread * level - bump(i++);
            points.push_back({{x, -thickness - (depth - thickness) * level}, level < 0.6f ? rockDark : rock});
        }
        points.back().color = rock;
        return points;
    }
};

/// The centre line: where the road is at a distance along it, and which way is ahead.
using CenterLine = std::function<void(float distance, Vec3& position, Vec3& forward)>;

MeshData BuildPiece(const RoadStyle& style, float length, const CenterLine& line) {
    const int steps = std::max(1, int(std::ceil(length / style.step)));
    std::vector<Frame> road, rock;
    std::vector<std::vector<Vec3>> rockRings;
    std::vector<Color> rockColors;
    for (int i = 0; i <= steps; ++i) {
        const float distance = length * float(i) / float(steps);
        Frame frame;
        line(distance, frame.origin, frame.forward);
        frame.forward = Normalized(frame.forward);
        frame.right = Normalized(glm::cross(kUp, frame.forward));
        frame.up = glm::cross(frame.forward, frame.right);
        road.push_back(frame);

        // The rock hangs straight down, however the road above it tilts.
        Frame level = frame;
        level.up = kUp;
        std::vector<Vec3>& ring = rockRings.emplace_back();
        std::vector<ProfilePoint> profile = style.Rock(distance / length, distance, frame.origin.y);
        for (const ProfilePoint& p : profile) ring.push_back(level.Place(p.at));
        if (rockColors.empty()) {
            for (const ProfilePoint& p : profile) rockColors.push_back(p.color);
        }
    }
    MeshBuilder builder;
    builder.Sweep(style.Profile(), road, true);
    builder.Loft(rockRings, rockColors);
    builder.Mottle(0.06f, 0.4f);
    builder.BakeOcclusion(style.occlusionDistance, style.occlusionStrength);
    return builder.Finish();
}

/// A jump: a wedge that sits on a straight piece, rising along an arc to its lip.
MeshData BuildRamp(const RoadStyle& style, const Json& tuning, Color top, Color side) {
    const float length = tuning["rampLength"].FloatOr(8), height = tuning["rampHeight"].FloatOr(1.6f);
    const float half = tuning["rampWidth"].FloatOr(4.5f) / 2;
    // A circle through the start, tangent to the road there, and through the lip.
    const float radius = (length * length + height * height) / (2 * height);
    const int steps = std::max(2, int(std::ceil(length / (style.step * 0.5f))));
    std::vector<std::vector<Vec3>> rings;
    for (int i = 0; i <= steps; ++i) {
        float z = length * float(i) / float(steps);
        float y = radius - std::sqrt(std::max(0.0f, radius * radius - z * z));
        // A hair above the road beneath, so that the two never fight over a pixel.
        y = std::max(y, 0.01f) + 0.02f;
        const float bevel = std::min(0.15f, y * 0.5f);
        rings.push_back({{-half, y - bevel, z},
                         {-half + bevel, y, z},
                         {half - bevel, y, z},
                         {half, y - bevel, z},
                         {half, -0.05f, z},
                         {-half, -0.05f, z}});
    }
    const Color colors[] = {side, top, side, side, side, side};
    MeshBuilder builder;
    builder.Loft(rings, colors);
    builder.Polygon(rings.back(), kForward, side);
    builder.Polygon(rings.front(), -kForward, side);
    builder.Mottle(0.05f, 0.6f);
    builder.BakeOcclusion(style.occlusionDistance, style.occlusionStrength);
    return builder.Finish();
}

void BakeRoadKit(Output& out) {
    const Json tuning = out.ReadJson("Recipes/Road.json");
    const RoadStyle style(tuning);

    const float straight = tuning["straightLength"].FloatOr(20);
    out.AddMesh("Kit/Road/Straight", BuildPiece(style, straight, [](float d, Vec3& p, Vec3& f) {
                    p = kForward * d;
                    f = kForward;
                }));

    const float radius = tuning["curveRadius"].FloatOr(20), angle = Radians(tuning["curveAngle"].FloatOr(90));
    out.AddMesh("Kit/Road/CurveRight", BuildPiece(style, radius * angle, [&](float d, Vec3& p, Vec3& f) {
                    float a = d / radius;
                    p = Vec3(radius - radius * std::cos(a), 0, radius * std::sin(a));
                    f = Vec3(std::sin(a), 0, std::cos(a));
                }));

    // Eases from level to the steepest pitch and back, so the car meets no kink.
    const float climb = tuning["climbLength"].FloatOr(28), steepest = Radians(tuning["climbAngle"].FloatOr(25));
    auto pitch = [&](float d) {
        float t = d / climb;
        float ease = t < 0.25f ? SmoothStep(0, 0.25f, t) : t > 0.75f ? 1 - SmoothStep(0.75f, 1, t) : 1;
        return steepest * ease;
    };
    out.AddMesh("Kit/Road/Climb", BuildPiece(style, climb, [&](float d, Vec3& p, Vec3& f) {
                    // Integrated in small steps from the start.
                    const int n = std::max(1, int(d / 0.05f));
                    p = Vec3(0);
                    for (int i = 0; i < n; ++i) {
                        float a = pitch((float(i) + 0.5f) * d / float(n));
                        p += Vec3(0, std::sin(a), std::cos(a)) * (d / float(n));
                    }
                    float a = pitch(d);
                    f = Vec3(0, std::sin(a), std::cos(a));
                }));

    out.AddMesh("Kit/Road/Ramp", BuildRamp(style, tuning, ColorFrom(tuning["colors"]["ramp"], Color::Hex(0xb98a55)),
                                           ColorFrom(tuning["colors"]["rampSide"], Color::Hex(0x8f6a45))));
}

const Recipe kRoadKit("roadKit", BakeRoadKit);

}  // namespace
}  // namespace dustline::bake
