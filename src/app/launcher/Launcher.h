#pragma once

#include <string>
#include <vector>

namespace dustline {

/// The project's scenes, then the test scenes that the resources hold.
std::vector<std::string> DevScenes();

/// `dustline-dev`: plays a scene, or runs a script on it. Returns the exit code.
int RunDevLauncher(int argc, const char* const* argv);

}  // namespace dustline
