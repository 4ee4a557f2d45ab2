#pragma once

#include <string>

namespace dustline::bake {

/// Loads every template and scene in the content folder as the game would, and raises an error that names the file
/// for an unknown component, field, handler, asset or text key.
void CheckContent(const std::string& contentFolder);

}  // namespace dustline::bake
