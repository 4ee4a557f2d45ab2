/*
 * Starts the engine headless on one scene and uses it to pass a run of levels through the editor's
 * own load and save. The constructor leaves the scene loaded with two frames run;
 * SaveThroughEditor then waits for the editor's singletons and handles the levels one after
 * another. A step that fails throws, which ends the run at that level.
 */
#include "campaign/Game.h"

#include <fmt/format.h>

#include "app/launcher/DevOptions.h"
#include "editor/EditorTestDulk.h"
#include "engine/core/Log.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "level/record/CurrentLevelSaver.h"

namespace dustline::campaign {

Game::Game(const std::string& scene) {
    const char* argv[] = {"dustline-campaign", scene.c_str(), "--headless", "--size", "1024x576"};
    ParsedOptions parsed = ParseDevOptions(5, argv);
    if (!parsed.options) throw Error("the launch options were refused");
    // Set before the engine is built, since the engine takes its launch options in its
    // constructor.
    parsed.options->launch.dataFolder = data_.Path();
    engine_ = std::make_unique<Engine>(parsed.options->launch);
    if (scene == "levelEditor") Preferences::SetString("LastLevel", "LevelNone");  // open on an empty level
    Scenes::Load(scene);
    RunFrames(2);
}

void Game::RunFrames(int count) {
    for (int i = 0; i < count; ++i) engine_->RunFrame();
}

void SaveThroughEditor(const std::string& assets, int first, int last) {
    Game game("levelEditor");
    // Gives up waiting after 150 frames; the check below then turns a missing editor into an
    // error.
    for (int frame = 0; frame < 150 && !EditorTestDulk::Instance(); ++frame) game.RunFrames(1);
    game.RunFrames(2);
    const Ref<EditorTestDulk> editor = EditorTestDulk::Instance();
    const Ref<CurrentLevelSaver> saver = CurrentLevelSaver::Instance();
    if (!editor || !saver) throw Error("the level editor did not open");
    saver->assetsFolder = assets;
    for (int number = first; number <= last; ++number) {
        if (!editor->LoadLevel(fmt::format("Level{}", number)))
            throw Error("the editor could not load level {}", number);
        saver->SaveLevel(std::to_string(number));
        game.RunFrames(1);
    }
}

}  // namespace dustline::campaign
