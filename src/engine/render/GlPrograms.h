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

/// Adds one step of red for each pixel drawn, to count them: at a surface's place, or at the sky's.
struct Count {
    unsigned id = 0, sky = 0;
    int model = -1, viewProjection = -1;
};

struct Overlay {
    unsigned id = 0;
    int screen = -1, texture = -1;
};

struct Set {
    // Lit surfaces that neither the sun's shadow map nor a blob reaches, and unlit ones: the light and the fog are
    // worked out per vertex, and a pixel only takes its colour (times its picture).
    Surface baked, bakedPlain, unlit, unlitPlain;
    // Lit surfaces that blobs or the shadow map may darken, which keep the sun's share apart for the pixel.
    Surface blobbed, blobbedPlain, shadowed, shadowedPlain, shadowedBlobbed, shadowedBlobbedPlain;

    std::array<Surface*, 10> Surfaces() {
        return {&baked,        &bakedPlain, &unlit,         &unlitPlain,      &blobbed,
                &blobbedPlain, &shadowed,   &shadowedPlain, &shadowedBlobbed, &shadowedBlobbedPlain};
    }
    /// The program for a surface: lit or not; under blobs or not and in the shadow map or not (lit ones only); with
    /// a picture or not ("plain" ones have none).
    const Surface& For(bool lighted, bool blobs, bool shadowMap, bool textured) const {
        if (!lighted) return textured ? unlit : unlitPlain;
        if (blobs && shadowMap) return textured ? shadowedBlobbed : shadowedBlobbedPlain;
        if (shadowMap) return textured ? shadowed : shadowedPlain;
        if (blobs) return textured ? blobbed : blobbedPlain;
        return textured ? baked : bakedPlain;
    }
    Depth depth;
    Count count;
    Sky sky;
    Overlay overlay;
};

inline constexpr int kMaxBlobs = 4;

/// Raises an error with the compiler's log when one fails.
Set Compile();
void Delete(Set& set);

}  // namespace dustline::GlPrograms
