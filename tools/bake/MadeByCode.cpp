#include "bake/Wiring.h"

namespace dustline::bake {

namespace {

// Component classes that code adds, each with who adds it, so that an entry that has gone stale can be told; and the
// few that nothing places yet, each with why.
constexpr MadeByCode kMadeByCode[] = {
    {"ItemOriginComponent", "the level editor adds one to each piece it places that lacks one"},
    {"AssignSplatMap", "the terrain tool's Splat makes one for each painting of the editor's ground"},
    {"KeyboardListenerView", "the screen test scenes' start adds one to a listener object of their own"},
    {"TestScript",
     "placed by no scene: a bench for trying the ad networks by hand, whose show buttons do nothing yet, and which "
     "would start a second ad service beside the game's"},
    // Level editor tools that no scene or template places yet; the editor's developers place them or say why not.
    {"OptionalRoads", "not yet placed: a level editor tool"},
    {"RandomEnvironmentSpawner", "not yet placed: a level editor tool"},
    {"Garage::EditorCameraView", "not yet placed: the garage's free-flight camera for the editor's developers"},
};

}  // namespace

std::span<const MadeByCode> MadeByCodeList() { return kMadeByCode; }

}  // namespace dustline::bake
