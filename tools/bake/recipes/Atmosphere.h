#pragma once

#include <string>

#include "engine/core/Json.h"

// The light and the look of an environment scene, shared by the recipes that make one.
namespace dustline::bake {

/// The objects "Sun" (a light casting shadows, from `tuning["sun"]`: rotation, color, intensity, shadowStrength)
/// and "Atmosphere" (the render settings of `tuning["sky"]`, with fog in the sky's colour).
Json SunAndSky(const Json& tuning);

/// The object "Theme": the world's look for the levels laid in it, its road theme `items:Road/Themes/<theme>` and
/// the start and finish mountains `items:Props/Meshes/StartMountain<mountains>` and `FinishMountain<mountains>`.
Json EnvironmentThemeObject(const std::string& theme, const std::string& mountains);

}  // namespace dustline::bake
