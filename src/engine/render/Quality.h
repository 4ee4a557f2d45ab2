#pragma once

#include "engine/scene/Signal.h"

/// The graphics quality levels, 0 (cheapest) to 2. They differ in how far the world is drawn, how many props and
/// particles there are, and in shadows: a real shadow map at the top level, a blob under each car beneath it.
namespace dustline::Quality {

inline constexpr int kLevels = 3;

struct Settings {
    float drawDistance;    // m; nothing farther is drawn, and the fog closes before it
    float detailDistance;  // m; for renderers marked as detail (small props)
    float particleShare;   // of the particles that a system asks for
    bool shadowMap;        // the sun casts real shadows
    int shadowMapSize;     // texels a side
    float shadowDistance;  // m from the camera that shadows cover
};

int Level();
/// Clamps to 0..2. Tells `Changed` only when the level differs.
void SetLevel(int level);
/// The settings of the current level, or of another.
const Settings& Current();
const Settings& Of(int level);
/// With the new level.
Signal<int>& Changed();

}  // namespace dustline::Quality
