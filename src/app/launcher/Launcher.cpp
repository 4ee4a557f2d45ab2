/*
 * Carries out the parsed command line. The first mode that applies wins: listing scenes, the whole
 * benchmark, one benchmark case, then a script or plain play. An exception from any of them ends
 * as one line on the error stream and exit code 1. A script can replace the engine in mid-run, so
 * the engine and the launch options are shared with the callback that does it.
 */
#include "app/launcher/Launcher.h"

#include <fmt/core.h>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>

#include "app/launcher/Bench.h"
#include "app/launcher/DevOptions.h"
#include "app/launcher/Script.h"
#include "app/launcher/ScriptRunner.h"
#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"

namespace dustline {
namespace {

constexpr std::string_view kSceneFolder = "Scenes/";

std::vector<std::string> ProjectScenes() {
    std::vector<std::string> names;
    for (const Json& name : Application::Project()["scenes"].Items()) names.push_back(name.AsText());
    return names;
}

std::string ReadScript(const std::string& path) {
    if (path != "-") return Files::Read(path);
    // Standard input is read to its end before the script is parsed.
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
}

void OpenScene(const std::string& name) {
    // Checked before loading, so that a mistyped name is answered with a hint at `--list`.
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
    // Every other scene of the resources is a test scene, named as its bootstrap without "Bootstrap".
    for (const std::string& id : Assets::List(kSceneFolder, ".scene.json")) {
        std::string name = id.substr(kSceneFolder.size());
        // A scene that the project already names keeps its place there and is not listed twice.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    return names;
}

int RunDevLauncher(int argc, const char* const* argv) {
    ParsedOptions parsed = ParseDevOptions(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    DevOptions& options = *parsed.options;

    // Declared before the engine, and so destroyed after it: the data folder outlives the engine
    // that uses it, across relaunches too.
    std::optional<Files::TemporaryFolder> temporaryData;
    try {
        if (options.list) {
            // Listing starts the application, whose project DevScenes reads. The temporary folder
            // replaces even a given `--data`, so a listing does not work on that folder.
            temporaryData.emplace();
            LaunchOptions listing = options.launch;
            listing.dataFolder = temporaryData->Path();
            Application::Start(listing);
            for (const std::string& name : DevScenes()) fmt::print("{}\n", name);
            EndRun();
            return 0;
        }

        if (options.bench) return RunBenchmark(options);
        if (!options.benchCase.empty()) return RunBenchCase(options);

        std::vector<ScriptStep> steps;
        if (!options.script.empty()) {
            // Parsed before an engine exists, so a mistake in the script is reported without
            // launching the game.
            steps = ParseScript(ReadScript(options.script));
            if (options.launch.dataFolder.empty()) {
                temporaryData.emplace();
                options.launch.dataFolder = temporaryData->Path();
            }
        }

        auto engine = std::make_unique<Engine>(options.launch);
        OpenScene(options.scene);
        if (options.script.empty()) {
            engine->RunUntilQuit();
            return 0;
        }
        // The next launch opens the same scene on the same data, its clock going on from where this one ended.
        const auto relaunch = [&](double hours) -> Engine& {
            LaunchOptions next = options.launch;
            // The clock is read while the old engine still exists. With 24 hours, the next launch
            // starts 86400 seconds later.
            next.startTime = Time::UnixNow() + hours * 3600;
            // The assignment below would build the new engine before it released the old one; the
            // reset keeps two from being alive at once.
            engine.reset();
            options.launch = next;
            engine = std::make_unique<Engine>(next);
            OpenScene(options.scene);
            // The runner must go on with this reference, as the engine it was given before is
            // gone.
            return *engine;
        };
        ScriptRunner runner(*engine, std::cout, options.strict, relaunch);
        if (runner.Run(steps)) return 0;
        return Fail(fmt::format("{}: {}", options.script == "-" ? "the script" : options.script, runner.Failure()));
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
}

}  // namespace dustline
