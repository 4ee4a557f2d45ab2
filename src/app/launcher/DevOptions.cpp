/*
 * Declares the command line with CLI11, parses it straight into the options, then settles the
 * values that depend on whether another option was given. The result holds either filled options
 * and code 0, or no options and the exit code left after the help or the mistake was printed.
 */
#include "app/launcher/DevOptions.h"

#include <CLI/CLI.hpp>

#include "app/launcher/Script.h"
#include "engine/core/TextFormat.h"

namespace dustline {
namespace {

constexpr const char* kSceneHelp =
    "Main (default), levelEditor, or a test scene, named as its bootstrap without \"Bootstrap\" (FailScreenTest)";

}  // namespace

ParsedOptions ParseDevOptions(int argc, const char* const* argv) {
    DevOptions options;
    // Size and seed go through locals: the size is text that still has to be split, and the seed
    // is passed on only if it was given.
    std::string size;
    std::uint64_t seed = 0;

    CLI::App app("The game for developers: the editor, the test scenes and playthrough scripts.", "dustline-dev");
    app.add_option("SCENE", options.scene, kSceneHelp);
    app.add_flag("--list", options.list, "print the scenes, one a line");
    app.add_option("--script", options.script, "run a script (- is standard input), then exit");
    app.add_flag("--headless", options.launch.headless,
                 "no window, display or sound device; draws only for `shot` and `bench`");
    app.add_option("--data", options.launch.dataFolder, "the data folder (a script's default is a new temporary one)");
    app.add_option("--deployment", options.launch.deploymentFile, "other deployment settings")
        ->check(CLI::ExistingFile);
    app.add_option("--size", size, "default 1280x720");
    // The option itself is kept because the number alone cannot tell `--seed 0` from no seed at
    // all.
    CLI::Option* seedOption = app.add_option("--seed", seed, "default 1 under a script");
    app.add_flag("--strict", options.strict, "a script fails on any logged error");
    app.add_flag("--bench", options.bench, "run the benchmark; print its table and write bench.md and bench.json");
    app.add_option("--bench-out", options.benchOut, "the folder for bench.md, bench.json and the cases' logs")
        ->default_str(".");
    app.add_option("--bench-case", options.benchCase, "run one benchmark case here and print its figures");
    app.add_option("--bench-argument", options.benchArgument, "the argument of that case");
    app.footer(ScriptStepsHelp());

    try {
        app.parse(argc, argv);
        if (!size.empty()) {
            const std::optional<PixelSize> parsed = ParseSize(size);
            // Thrown inside the try block, so a bad size is printed and turned into an exit code
            // just like the parser's own errors.
            if (!parsed) throw CLI::ValidationError("--size", "write the size as WIDTHxHEIGHT, such as 1280x720");
            options.launch.width = parsed->width;
            options.launch.height = parsed->height;
        }
    } catch (const CLI::ParseError& error) {
        // `--help` also arrives here as an exception; exit() prints the help and returns 0 for it.
        return {std::nullopt, app.exit(error)};
    }
    // True when the option was on the command line. A given seed wins, a script without one gets 1
    // so that its runs can be repeated, and otherwise the launch default stays.
    if (*seedOption) {
        options.launch.seed = seed;
    } else if (!options.script.empty()) {
        options.launch.seed = 1;
    }
    options.launch.fixedStep = !options.script.empty();
    return {std::move(options), 0};
}

}  // namespace dustline
