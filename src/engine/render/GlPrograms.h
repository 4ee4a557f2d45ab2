#pragma once

#include <array>
#include <string_view>

/// The renderer's shader programs, compiled once when it starts, with the places of their uniforms.
namespace dustline::GlPrograms {

/// Surfaces in the world. Unlit ones ignore the light and shadow uniforms.
struct Surface {
    unsigned id = 0;
    int model = -1, normalMatrix = -1, viewProjection = -1, cameraPosition = -1;
    int sunDirection = -1, sunColor = -1, ambientSky = -1, ambientGround = -1;
    int fogColor = -1, fogRange = -1, color = -1, textureTransform = -1, texture = -1;
    int shadowMatrix = -1, shadowMap = -1, shadowStrength = -1;
    int blobs = -1, blobShapes = -1, blobCount = -1;
};

struct Depth {
    unsigned id = 0;
    int matrix = -1;
};

struct Sky {
    unsigned id = 0;
    int inverseViewProjection = -1, cameraPosition = -1, top = -1, horizon = -1, bottom = -1;
    int sunDirection = -1, sunColor = -1, cloudCover = -1, clouds = -1, cloudDrift = -1;
};

struct Overlay {
    unsigned id = 0;
    int screen = -1, texture = -1;
};

struct Set {
    // Lit surfaces that neither the sun's shadow map nor a blob reaches, and unlit ones: the light and the fog are
    // worked out per vertex, and a pixel only takes its colour (times its picture).
    Surface baked, bakedPlain, unlit, unlitPlain;
    // Lit surfaces that a blob or the shadow map may darken, which keep the sun apart to the pixel.
    Surface receiving, receivingPlain, shadowed, shadowedPlain;

    std::array<Surface*, 8> Surfaces() {
        return {&baked, &bakedPlain, &unlit, &unlitPlain, &receiving, &receivingPlain, &shadowed, &shadowedPlain};
    }
    /// The program for a surface: lit or not; darkened to the pixel by blobs or the shadow map or not (lit ones
    /// only); with the shadow map among them; with a picture or not ("plain" ones have none).
    const Surface& For(bool lighted, bool received, bool shadowMap, bool textured) const {
        if (!lighted) return textured ? unlit : unlitPlain;
        if (!received) return textured ? baked : bakedPlain;
        if (shadowMap) return textured ? shadowed : shadowedPlain;
        return textured ? receiving : receivingPlain;
    }
    Depth depth;
    Sky sky;
    Overlay overlay;
};

inline constexpr int kMaxBlobs = 4;

/// Raises an error with the compiler's log when one fails.
Set Compile();
void Delete(Set& set);

}  // namespace dustline::GlPrograms
