#pragma once

#include <string>

namespace dustline::bake {

/// Loads every template and scene in the content folder as the game would, and raises an error that names the file
/// for an unknown component, field, asset or text key, or a handler that a press would not find. With `wiring`, also
/// for what `WiringFaults` finds: a whole game's content must place what the program registers and binds.
void CheckContent(const std::string& contentFolder, bool wiring = false);

}  // namespace dustline::bake
