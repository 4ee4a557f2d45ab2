#include "app/launcher/Launcher.h"

#include <fmt/core.h>

#include <array>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>

#include "app/launcher/DevOptions.h"
#include "app/launcher/Script.h"
#include "app/launcher/ScriptRunner.h"
#include "engine/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/scene/Scenes.h"

namespace dustline {
namespace {

// The test scenes, each named as its bootstrap without "Bootstrap"; their scene files lie with the others.
constexpr std::array<std::string_view, 1> kTestScenes{"Proving"};

std::vector<std::string> ProjectScenes() {
    std::vector<std::string> names;
    for (const Json& name : Application::Project()["scenes"].Items()) names.push_back(name.AsText());
    return names;
}

std::string ReadScript(const std::string& path) {
    if (path != "-") return Files::Read(path);
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
}

void OpenScene(const std::string& name) {
    if (!Scenes::CanLoad(name)) throw Error("there is no scene \"{}\"; --list names them", name);
    Scenes::Load(name);
}

int Fail(std::string_view message) {
    fmt::print(stderr, "dustline-dev: {}\n", message);
    return 1;
}

}  // namespace

std::vector<std::string> DevScenes() {
    std::vector<std::string> names = ProjectScenes();
    names.insert(names.end(), kTestScenes.begin(), kTestScenes.end());
    return names;
}

int RunDevLauncher(int argc, const char* const* argv) {
    ParsedOptions parsed = ParseDevOptions(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    DevOptions& options = *parsed.options;

    std::optional<Files::TemporaryFolder> temporaryData;
    try {
        if (options.list) {
            temporaryData.emplace();
            LaunchOptions listing = options.launch;
            listing.dataFolder = temporaryData->Path();
            Application::Start(listing);
            for (const std::string& name : DevScenes()) fmt::print("{}\n", name);
            EndRun();
            return 0;
        }

        std::vector<ScriptStep> steps;
        if (!options.script.empty()) {
            steps = ParseScript(ReadScript(options.script));
            if (options.launch.dataFolder.empty()) {
                temporaryData.emplace();
                options.launch.dataFolder = temporaryData->Path();
            }
        }

        Engine engine(options.launch);
        OpenScene(options.scene);
        if (options.script.empty()) {
            engine.RunUntilQuit();
            return 0;
        }
        ScriptRunner runner(engine, std::cout, options.strict);
        if (runner.Run(steps)) return 0;
        return Fail(fmt::format("{}: {}", options.script == "-" ? "the script" : options.script, runner.Failure()));
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
}

}  // namespace dustline
