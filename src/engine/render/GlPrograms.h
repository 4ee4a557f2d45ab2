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
    int shadowMatrix = -1, shadowMap = -1, shadowStrength = -1, receive = -1;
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
    Surface lit, litShadowed, unlit;
    // The same for surfaces without a picture, which would only sample white.
    Surface litPlain, litShadowedPlain, unlitPlain;

    std::array<Surface*, 6> Surfaces() {
        return {&lit, &litShadowed, &unlit, &litPlain, &litShadowedPlain, &unlitPlain};
    }
    /// The program for a surface: lit or not, with the sun's shadow map or not, with a picture or not.
    const Surface& For(bool lighted, bool shadowed, bool textured) const {
        if (!lighted) return textured ? unlit : unlitPlain;
        if (shadowed) return textured ? litShadowed : litShadowedPlain;
        return textured ? lit : litPlain;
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
