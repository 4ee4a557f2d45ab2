#pragma once

#include <memory>
#include <string>

#include "engine/scene/Routine.h"

namespace dustline {

class Bundle;

/// What a bundle fetch ended with: a bundle, or the cause why there is none.
struct FetchedBundle {
    std::shared_ptr<Bundle> bundle;
    std::string error;  // empty exactly when `bundle` is set

    bool Failed() const { return !bundle; }
};

/// Waits frame by frame for the bundle cache, then fetches the bundle at `path` under the game's bundle version and
/// waits until it has arrived. An answer that holds no bundle is a failure like any other. Every loader of the game's
/// bundles goes through this.
Routine FetchBundle(std::string path, std::shared_ptr<FetchedBundle> result);

/// Gives every material of the bundle the engine's shader of its shader's name, where there is one.
void RebindShaders(Bundle& bundle);

}  // namespace dustline
