#include "bake/Wiring.h"

namespace dustline::bake {

namespace {

// Component classes that code adds, each with who adds it, so that an entry that has gone stale can be told.
constexpr MadeByCode kMadeByCode[] = {
    {"ItemOriginComponent", "the level editor adds one to each piece it places that lacks one"},
    {"AssignSplatMap", "the terrain tool's Splat makes one for each painting of the editor's ground"},
    {"KeyboardListenerView", "the screen test scenes' start adds one to a listener object of their own"},
};

}  // namespace

std::span<const MadeByCode> MadeByCodeList() { return kMadeByCode; }

}  // namespace dustline::bake
