#pragma once

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Files.h"

namespace dustline::campaign {

/// The game, headless, on the content beside the program and a data folder of its own, with a scene open.
class Game {
public:
    explicit Game(const std::string& scene);
    Engine& GetEngine() { return *engine_; }
    void RunFrames(int count);
    const std::string& DataFolder() const { return data_.Path(); }

private:
    Files::TemporaryFolder data_;
    std::unique_ptr<Engine> engine_;
};

/// Loads each level's record in the level editor and saves it again there, so that the file holds the level as
/// the editor writes it, and the next save in the editor changes nothing.
void SaveThroughEditor(const std::string& assets, int first, int last);

}  // namespace dustline::campaign
