#pragma once

#include <functional>
#include <string>
#include <vector>

namespace dustline {

class Engine;

/// The cases of the benchmark (`dustline-dev --bench`). Any layer registers its own at start-up:
///
///     const Benchmarks::Registered kUndoCase{{.name = "editor/undo", .scene = "levelEditor", .run = MeasureUndo}};
///
/// Each case runs in a process of its own, headless at the launch size, under a fixed step (every frame lasts 1/30 s
/// of game time and frames run as fast as they can) and on an empty data folder, with its scene already opened.
namespace Benchmarks {

/// One measured value. The table shows, for each line and measure, the worst value of all cases.
struct Figure {
    std::string line;     // the table's line: "Frame at quality 1"
    std::string measure;  // "mean", "p99", or empty for the only one
    double value = 0;
    std::string unit;   // "ms", "s", "MiB"
    double target = 0;  // met at or below it; 0 for none
    std::string where;  // what was measured: "level 3 (Desert, 412 pieces)"
};

struct Case {
    std::string name;   // unique; `--bench-case NAME` runs it alone
    std::string scene;  // opened before `run`
    /// The arguments to run it with, one process each; asked with the resources readable. None: one run with "".
    std::function<std::vector<std::string>()> plan;
    /// Runs the engine's frames itself; an error fails this run alone.
    std::function<std::vector<Figure>(Engine& engine, const std::string& argument)> run;
};

struct Registered {
    explicit Registered(Case benchCase);
};

/// In the order of registration.
const std::vector<Case>& Cases();
/// Null when none has that name.
const Case* Find(const std::string& name);

}  // namespace Benchmarks
}  // namespace dustline
