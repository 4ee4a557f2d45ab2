#pragma once

#include <cmath>
#include <vector>

#include "bake/recipes/Modelling.h"

// The road's look, shared by the road kit's recipes: its cross-section, the rock beneath it and the ramp that sits
// on it.
namespace dustline::bake {

struct RoadStyle {
    /// The points of `Profile` that lie on the driven surface, worn edges included.
    static constexpr std::size_t kTopPoints = 13;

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
    std::vector<ProfilePoint> Profile() const { return Profile(width / 2); }
    /// The same for a road of another width. The first `kTopPoints` points are the driven surface.
    std::vector<ProfilePoint> Profile(float half) const {
        const float wear = edgeWear;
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

    /// The same without ruts, for the piece seen from afar.
    std::vector<ProfilePoint> PlainProfile(float half) const {
        const float wear = edgeWear;
        return {{{-half - wear, -wear * 0.6f}, edge},
                {{-half, 0}, dirt},
                {{0, crown}, dirt},
                {{half, 0}, edge},
                {{half + wear, -wear * 0.6f}, side},
                {{half + wear, -thickness}, bottom},
                {{-half - wear, -thickness}, side}};
    }

    /// The rock beneath, from inside the slab down to its foot, which stays level however high the road climbs;
    /// `along` (0 to 1) shapes its bumps, which fade out at both ends so that pieces meet.
    std::vector<ProfilePoint> Rock(float along, float distance, float height) const {
        return Rock(along, distance, height, width / 2);
    }
    std::vector<ProfilePoint> Rock(float along, float distance, float height, float roadHalf) const {
        const float depth = rockDepth + height;
        const float half = roadHalf + edgeWear - 0.05f;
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

/// A jump: a wedge that sits on a straight piece, rising along an arc to its lip.
MeshData BuildRamp(const RoadStyle& style, const Json& tuning, Color top, Color side);

}  // namespace dustline::bake
