#include <fmt/core.h>

#include <exception>

#include "engine/Engine.h"
#include "engine/scene/Scenes.h"

// The game as a player starts it: no command line, the first scene, until the player quits.
int main() {
    try {
        dustline::Engine engine(dustline::LaunchOptions{});
        dustline::Scenes::Load("Main");
        engine.RunUntilQuit();
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "dustline cannot start: {}\n", error.what());
        return 1;
    }
}
