#include "engine/render/Quality.h"

#include <algorithm>
#include <array>

#include "engine/core/PerRun.h"

namespace dustline::Quality {
namespace {

// Measured on the software rasteriser, where triangles cost more than pixels: the lowest level keeps the view
// short and bare, the top one adds the shadow pass.
constexpr std::array<Settings, kLevels> kSettings{{
    {220, 50, 0.35f, false, 0, 0},
    {420, 110, 0.65f, false, 0, 0},
    {800, 220, 1.0f, true, 1024, 60},
}};

struct State {
    int level = kLevels - 1;
    Signal<int> changed;
};
PerRun<State> state;

}  // namespace

int Level() { return state->level; }

void SetLevel(int level) {
    level = std::clamp(level, 0, kLevels - 1);
    if (level == state->level) return;
    state->level = level;
    state->changed.Emit(level);
}

const Settings& Current() { return kSettings[static_cast<std::size_t>(state->level)]; }

const Settings& Of(int level) { return kSettings[static_cast<std::size_t>(std::clamp(level, 0, kLevels - 1))]; }

Signal<int>& Changed() { return state->changed; }

}  // namespace dustline::Quality
