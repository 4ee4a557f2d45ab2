#include <fmt/core.h>

#include <exception>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scenes.h"

// The game as a player starts it: no command line, the first scene, until the player quits.
int main() {
    try {
        dustline::Engine engine(dustline::LaunchOptions{});
        if (!dustline::Scenes::CanLoad("Main")) throw dustline::Error("the content holds no scene \"Main\"");
        dustline::Scenes::Load("Main");
        engine.RunUntilQuit();
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "dustline cannot start: {}\n", error.what());
        return 1;
    }
}
