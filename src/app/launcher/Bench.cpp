/*
 * Runs benchmark cases and reports their figures against targets. RunBenchmark plans the runs,
 * then starts this same program once for each through RunChild; in that child, RunBenchCase starts
 * an engine and prints the device and the figures as JSON lines. The parent reads those lines from
 * a pipe, sums them up and writes the table and the report. Standard output is therefore the
 * channel between the two processes, while the log and progress messages go to standard error.
 */
#include "app/launcher/Bench.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/launcher/BenchFigures.h"
#include "engine/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/TextFormat.h"
#include "engine/render/Render.h"
#include "engine/scene/Scenes.h"

// Passed on to each child, which is how LP_NUM_THREADS reaches the process that draws.
extern char** environ;

namespace dustline {
namespace {

namespace fs = std::filesystem;
using Benchmarks::Figure;

// The table's own lines, in its order; other cases' lines follow them.
const std::vector<std::string> kLines = {"Frame at quality 1",
                                         "Frame at quality 2",
                                         "Frame without drawing",
                                         "Launch to the garage with its car",
                                         "Level load",
                                         "A level's first ten seconds",
                                         "Retry",
                                         "Peak memory",
                                         "Installed size"};
constexpr double kPeakMemoryTarget = 200;    // MiB
constexpr double kInstalledSizeTarget = 30;  // MiB
constexpr const char* kRasteriserThreads = "8";

// This is also the form in which a child hands figures to its parent, so the keys must match those
// in FigureFrom. None of them may be called "device", by which RunChild recognises the other kind
// of line.
Json ToJson(const Figure& figure) {
    return Json::Object({{"line", figure.line},
                         {"measure", figure.measure},
                         {"value", figure.value},
                         {"unit", figure.unit},
                         {"target", figure.target},
                         {"where", figure.where}});
}

Figure FigureFrom(const Json& json) {
    return {json["line"].AsText(), json["measure"].AsText(),  json["value"].AsDouble(),
            json["unit"].AsText(), json["target"].AsDouble(), json["where"].AsText()};
}

// Gives the trimmed text after the first colon: "model name : Chip 5" yields "Chip 5". A matching
// line without a colon comes back whole, and an unreadable file or no match gives an empty string.
std::string FirstLineOf(const std::string& path, std::string_view prefix) {
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with(prefix)) {
            const std::size_t colon = line.find(':');
            const std::string value = colon == std::string::npos ? line : line.substr(colon + 1);
            return std::string(Trim(value));
        }
    }
    return "";
}

// The 1, 5 and 15 minute averages, rounded: "0.52 0.48 0.40" becomes "0.5 0.5 0.4". If the file
// does not open, the zeros stay.
std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    double one = 0, five = 0, fifteen = 0;
    file >> one >> five >> fifteen;
    return fmt::format("{:.1f} {:.1f} {:.1f}", one, five, fifteen);
}

std::string Now() {
    const std::time_t now = std::time(nullptr);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
    return text;
}

// Adds up file lengths, not disk blocks. A path that does not exist counts as 0, so InstalledSize
// can add parts that may be absent.
std::uintmax_t SizeOf(const fs::path& path) {
    std::error_code error;
    if (fs::is_regular_file(path, error)) return fs::file_size(path, error);
    std::uintmax_t total = 0;
    if (!fs::is_directory(path, error)) return 0;
    for (const auto& entry : fs::recursive_directory_iterator(path, error)) {
        if (entry.is_regular_file(error)) total += entry.file_size(error);
    }
    return total;
}

/// What the installed game takes on disk: its programs and content, as installed beside this program, or the
/// build folder's programs and content when it runs from there.
Figure InstalledSize() {
    std::error_code error;
    // The link gives the program's real place, whatever the working directory or the command it
    // was started by.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    const fs::path folder = program.parent_path();
    std::uintmax_t bytes = SizeOf(folder / "dustline") + SizeOf(folder / "dustline-dev");
    std::string where;
    // With the program in /opt/game/bin, this is /opt/game/share. Its dustline folder is what
    // tells an installed game from a build folder.
    const fs::path share = folder.parent_path() / "share";
    if (fs::is_directory(share / "dustline")) {
        bytes += SizeOf(share / "dustline") + SizeOf(share / "doc" / "dustline") +
                 SizeOf(share / "applications" / "dustline.desktop");
        for (const char* icon : {"scalable/apps/dustline.svg", "256x256/apps/dustline.png"})
            bytes += SizeOf(share / "icons" / "hicolor" / icon);
        where = fmt::format("installed in {}", folder.parent_path().string());
    } else {
        bytes += SizeOf(folder / "content");
        where = fmt::format("the build in {}, programs unstripped", folder.string());
    }
    // The measure stays empty, as the line has a single figure. 31457280 bytes come out as exactly
    // 30 MiB.
    return {"Installed size", "", static_cast<double>(bytes) / (1024.0 * 1024.0), "MiB", kInstalledSizeTarget, where};
}

// One child process to start; the argument is empty for a case without a plan.
struct Run {
    std::string caseName;
    std::string argument;
};

/// Every case with every argument of its plan, read with the content open but no engine running.
std::vector<Run> PlanRuns(const DevOptions& options) {
    Files::TemporaryFolder data;
    LaunchOptions listing = options.launch;
    // A data folder of its own, so that listing the cases does not use the one named in the
    // options.
    listing.dataFolder = data.Path();
    Application::Start(listing);
    std::vector<Run> runs;
    try {
        for (const Benchmarks::Case& benchCase : Benchmarks::Cases()) {
            if (!options.benchCase.empty() && benchCase.name != options.benchCase) continue;
            // A case without a plan still runs once, with an empty argument, whereas a plan that
            // returns nothing gives no run. A plan of "3 1" and "3 2" gives two.
            const std::vector<std::string> arguments = benchCase.plan ? benchCase.plan() : std::vector<std::string>{""};
            for (const std::string& argument : arguments) runs.push_back({benchCase.name, argument});
        }
    } catch (...) {
        // EndRun follows Start on both ways out, while the temporary data folder still exists.
        EndRun();
        throw;
    }
    EndRun();
    return runs;
}

// Figures and a failure can come together: a case may print some lines and then fail.
struct Outcome {
    std::vector<Figure> figures;
    std::string device;
    std::string failure;  // empty when it ran
};

/// Runs one case in a child process of this program; its log goes to `log`.
Outcome RunChild(const DevOptions& options, const Run& run, const std::string& log) {
    const std::string program = fs::read_symlink("/proc/self/exe").string();
    const std::string size = fmt::format("{}x{}", options.launch.width, options.launch.height);
    std::vector<std::string> words = {program,      "--bench-case", run.caseName, "--bench-argument",
                                      run.argument, "--size",       size};
    std::vector<char*> argv;
    // These pointers lead into `words`, which must not change until the child has been started.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipe[2];
    // With O_CLOEXEC both ends close in the child when the program starts. The copy made below as
    // its standard output lacks that flag and stays open.
    if (::pipe2(pipe, O_CLOEXEC) != 0) throw Error("cannot open a pipe to a benchmark case");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    // Standard error goes to the log, so that log lines do not mix with the figures. O_TRUNC drops
    // the log of an earlier benchmark.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned != 0) {
        ::close(pipe[0]);
        // posix_spawn returns its error number instead of setting errno.
        throw Error("cannot start {}: {}", program, std::strerror(spawned));
    }
    std::string output;
    char buffer[4096];
    // Reads until end of file, which comes only when no write end is left open; that is why the
    // parent closes its own first. Emptying the pipe has to come before waitpid: a child blocked
    // on a full pipe would never exit, and the wait would never end.
    for (ssize_t read; (read = ::read(pipe[0], buffer, sizeof buffer)) != 0;) {
        if (read < 0) {
            if (errno == EINTR) continue;
            break;
        }
        output.append(buffer, static_cast<std::size_t>(read));
    }
    ::close(pipe[0]);
    int status = 0;
    // Waits again if a signal interrupted the call; without this the child's status would be lost.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }

    Outcome outcome;
    for (std::string_view line : Split(output, '\n')) {
        if (Trim(line).empty()) continue;
        try {
            const Json json = Json::Parse(line);
            // A line is told by its keys, not by its position, so the device may come before or
            // after the figures.
            if (json.Has("device")) {
                outcome.device = json["device"].AsText();
            } else {
                outcome.figures.push_back(FigureFrom(json));
            }
        } catch (const std::exception& error) {
            // Reading goes on after a bad line, so the figures around it are kept.
            outcome.failure = fmt::format("it printed a line that is no figure: {}", error.what());
        }
    }
    // Checked after the lines, so that a crash replaces a complaint about a line it may have cut
    // short. The signal comes first, as WEXITSTATUS means something only for a process that exited
    // by itself.
    if (WIFSIGNALED(status)) {
        outcome.failure = fmt::format("it was ended by signal {}; see {}", WTERMSIG(status), log);
    } else if (WEXITSTATUS(status) != 0) {
        outcome.failure = fmt::format("it failed; see {}", log);
    }
    return outcome;
}

std::string RunName(const Run& run) { return run.argument.empty() ? run.caseName : run.caseName + " " + run.argument; }

// "frames 3 1" becomes "frames-3-1". The cast is needed because isalnum is undefined for negative
// values.
std::string FileName(const std::string& name) {
    std::string file;
    for (char c : name) file += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    return file;
}

// The two load averages, taken before and after the runs, let a reader judge whether other work
// disturbed the times. The device comes from the children.
struct Machine {
    unsigned cores = 0;
    std::string cpu, device, threads, loadBefore, loadAfter, date;
    int width = 0, height = 0;
};

std::string Markdown(const Machine& machine, const std::vector<TableRow>& rows,
                     const std::vector<std::string>& failed) {
    std::string text = "# Benchmark\n\n";
    text += fmt::format("{}; {} cores ({}); {}; LP_NUM_THREADS={}; {}x{}; load average {} before and {} after.\n\n",
                        machine.date, machine.cores, machine.cpu, machine.device, machine.threads, machine.width,
                        machine.height, machine.loadBefore, machine.loadAfter);
    text += "| Line | Measure | Target | Measured | Worst of | Met |\n|---|---|---|---|---|---|\n";
    for (const TableRow& row : rows) {
        const Figure& figure = row.worst;
        // A target of 0 means none: both the Target and the Met cells then stay blank.
        text += fmt::format("| {} | {} | {} | {} | {} ({} run{}) | {} |\n", figure.line,
                            figure.measure.empty() ? "" : figure.measure,
                            figure.target > 0 ? FormatValue(figure.target, figure.unit) : "",
                            FormatValue(figure.value, figure.unit), figure.where, row.runs, row.runs == 1 ? "" : "s",
                            figure.target <= 0 ? ""
                            : row.Met()        ? "yes"
                                               : "**no**");
    }
    for (const std::string& failure : failed) text += fmt::format("\nFailed: {}\n", failure);
    return text;
}

}  // namespace

int RunBenchmark(const DevOptions& options) {
    // The software rasteriser is measured with the threads that the targets assume, unless told otherwise.
    setenv("LP_NUM_THREADS", kRasteriserThreads, 0);
    Machine machine;
    machine.cores = std::thread::hardware_concurrency();
    machine.cpu = FirstLineOf("/proc/cpuinfo", "model name");
    // Read back from the environment, since setenv leaves an existing value alone: if 4 was set,
    // the report says 4.
    machine.threads = std::getenv("LP_NUM_THREADS");
    machine.loadBefore = LoadAverage();
    machine.date = Now();
    machine.width = options.launch.width;
    machine.height = options.launch.height;

    const fs::path out = options.benchOut;
    // Creates the output folder as well. It must exist before the first child starts, because
    // opening a log creates the file but not its folder.
    fs::create_directories(out / "logs");
    const std::vector<Run> runs = PlanRuns(options);
    if (runs.empty()) throw Error("no benchmark case is named \"{}\"", options.benchCase);

    std::vector<Figure> figures;
    std::vector<std::string> failed;
    Json raw = Json::Array();
    // One run after another, so that the cases do not compete for the processor.
    for (const Run& run : runs) {
        const std::string name = RunName(run);
        fmt::print(stderr, "bench: {}\n", name);
        const Outcome outcome = RunChild(options, run, (out / "logs" / (FileName(name) + ".log")).string());
        if (!outcome.device.empty()) machine.device = outcome.device;
        // Figures of a failed run count too. `raw` keeps every one with the name of its run, while
        // the table shows only the worst of each line.
        for (const Figure& figure : outcome.figures) {
            figures.push_back(figure);
            raw.Push(ToJson(figure).Set("run", name));
        }
        if (!outcome.failure.empty()) {
            failed.push_back(fmt::format("{}: {}", name, outcome.failure));
            fmt::print(stderr, "bench: {}: {}\n", name, outcome.failure);
        }
    }
    // The size belongs to no case, so it is added only when all cases were asked for.
    if (options.benchCase.empty()) figures.push_back(InstalledSize());
    machine.loadAfter = LoadAverage();

    const std::vector<TableRow> rows = Summarise(figures, kLines);
    const std::string markdown = Markdown(machine, rows, failed);
    // Printed before the files are written, so the table is shown even if writing fails.
    fmt::print("{}", markdown);

    Json table = Json::Array();
    for (const TableRow& row : rows) table.Push(ToJson(row.worst).Set("runs", row.runs).Set("met", row.Met()));
    Json failures = Json::Array();
    for (const std::string& failure : failed) failures.Push(failure);
    const Json report = Json::Object({{"date", machine.date},
                                      {"cores", static_cast<int>(machine.cores)},
                                      {"cpu", machine.cpu},
                                      {"device", machine.device},
                                      {"rasteriser_threads", machine.threads},
                                      {"size", fmt::format("{}x{}", machine.width, machine.height)},
                                      {"load_before", machine.loadBefore},
                                      {"load_after", machine.loadAfter},
                                      {"table", table},
                                      {"figures", raw},
                                      {"failed", failures}});
    Files::Replace((out / "bench.md").string(), markdown);
    Files::Replace((out / "bench.json").string(), report.Pretty() + "\n");
    fmt::print(stderr, "bench: wrote {} and {}\n", (out / "bench.md").string(), (out / "bench.json").string());
    return failed.empty() ? 0 : 1;
}

int RunBenchCase(const DevOptions& options) {
    const Benchmarks::Case* benchCase = Benchmarks::Find(options.benchCase);
    if (!benchCase) {
        std::string names;
        for (const Benchmarks::Case& known : Benchmarks::Cases()) names += " " + known.name;
        // Each name brings its own leading space, hence none after the colon.
        throw Error("there is no benchmark case \"{}\"; there are:{}", options.benchCase, names);
    }
    Files::TemporaryFolder data;
    LaunchOptions launch = options.launch;
    // No window, a fixed step and a seed make runs comparable. A seed from the command line is
    // kept; otherwise it is 1.
    launch.headless = true;
    launch.fixedStep = true;
    if (!launch.seed) launch.seed = 1;
    // Each run starts from an empty data folder, so nothing saved by one run can affect the next.
    launch.dataFolder = data.Path();
    // Declared outside the block so that the figures outlive the engine.
    std::vector<Figure> figures;
    {
        Engine engine(launch);
        if (!benchCase->scene.empty()) Scenes::Load(benchCase->scene);
        fmt::print("{}\n", Json::Object({{"device", Render::Describe()}}).Dump());
        // Output to a pipe is buffered, so without the flush a crash in the case would lose the
        // device line too.
        std::fflush(stdout);
        figures = benchCase->run(engine, options.benchArgument);
        const std::string name =
            options.benchArgument.empty() ? benchCase->name : benchCase->name + " " + options.benchArgument;
        // Taken after the case but before the engine goes, so the peak covers loading the scene
        // and running the case.
        figures.push_back({"Peak memory", "", PeakResidentMebibytes(), "MiB", kPeakMemoryTarget, name});
    }
    // Printed once the engine has shut down. If the case throws, none of its figures are printed
    // and the parent gets only the device.
    for (const Figure& figure : figures) fmt::print("{}\n", ToJson(figure).Dump());
    return 0;
}

}  // namespace dustline
