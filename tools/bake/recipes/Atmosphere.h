#pragma once

#include "engine/core/Json.h"

// The light of an environment scene, shared by the recipes that make one.
namespace dustline::bake {

/// The objects "Sun" (a light casting shadows, from `tuning["sun"]`: rotation, color, intensity, shadowStrength)
/// and "Atmosphere" (the render settings of `tuning["sky"]`, with fog in the sky's colour).
Json SunAndSky(const Json& tuning);

}  // namespace dustline::bake
