// The road kit: each piece sweeps the road's cross-section along its centre line and stands it on rock. A piece
// starts at the origin heading along +z, with the driven surface's middle at y = 0; pieces join end to end, and a
// piece scaled by -1 in x is its mirror image (a curve to the left).

#include <cmath>
#include <functional>

#include "bake/Recipe.h"
#include "bake/recipes/RoadStyle.h"

namespace dustline::bake {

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

namespace {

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
