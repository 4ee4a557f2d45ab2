#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dustline::bake {

struct BakeOptions {
    std::string assetsFolder;   // the authored files
    std::string contentFolder;  // where the bundles go
    std::string cacheFolder;    // what earlier bakes made, so that unchanged recipes need not run again
    std::vector<std::string> fontFolders = {"/usr/share/fonts"};
    std::optional<std::vector<std::string>> recipes;  // by name; all of them when there is no list
    /// Load every template and scene, and fail on anything that they name wrongly.
    bool checkContent = true;
    /// Also check that the content places every component class of the program and every view its contexts bind.
    bool checkWiring = false;
    int threads = 0;  // 0: one for each processor, up to eight
};

struct BakeReport {
    int recipesRun = 0;
    int recipesReused = 0;
    std::vector<std::string> bundlesWritten;  // file names of the bundles whose bytes changed
};

/// Makes the content folder from the assets. Raises an error that names the file or recipe at fault.
BakeReport Bake(const BakeOptions& options);

}  // namespace dustline::bake
