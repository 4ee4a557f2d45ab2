#pragma once

#include "engine/core/Json.h"
#include "mvc/Context.h"

/// What a script can see of the game itself: its models, through the main context that owns them.
namespace dustline {

/// The model bound to that interface in the main context; null before the main scene has started.
template <class Interface>
Interface* MainModel() {
    Context* main = Context::First();
    return main ? main->GetInjector().TryGet<Interface>() : nullptr;
}

/// The game's part of the `report` line: `screen`, `level`, `player`, `run` and `car`, each null when the running
/// scenes lack it.
Json GameReport();

}  // namespace dustline
