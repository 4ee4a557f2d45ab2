// The game's own benchmark cases: frames on the heaviest level of each environment, the launch, a level's load and
// its retry.
#include "app/launcher/BenchCases.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>

#include "app/launcher/BenchFigures.h"
#include "app/launcher/GameModels.h"
#include "app/launcher/ScriptRunner.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/render/Quality.h"
#include "engine/render/Render.h"
#include "engine/scene/Scenes.h"
#include "frame/level/ILevelModel.h"
#include "frame/level/LevelModel.h"
#include "level/game_builder/LevelLoaderFromJson.h"
#include "screens/garage/GarageView.h"
#include "screens/garage_hub/GarageScreenView.h"

namespace dustline {

std::vector<int> HeaviestPerEnvironment(const std::vector<LevelWeight>& levels) {
    std::map<std::string, LevelWeight> heaviest;
    std::vector<std::string> order;
    for (const LevelWeight& level : levels) {
        auto [found, added] = heaviest.try_emplace(level.environment, level);
        if (added) {
            order.push_back(level.environment);
        } else if (level.pieces > found->second.pieces) {
            found->second = level;
        }
    }
    std::vector<int> numbers;
    for (const std::string& environment : order) numbers.push_back(heaviest.at(environment).number);
    return numbers;
}

namespace {

using Benchmarks::Figure;
using Clock = std::chrono::steady_clock;

constexpr float kSettleSeconds = 5;   // after a level's load: the quality probe's three windows and its notice
constexpr float kFrameSeconds = 15;   // measured at each quality
constexpr float kUpdateSeconds = 10;  // measured without drawing
constexpr float kGarageSeconds = 2;   // drawn before a level is asked for
constexpr float kFirstSeconds = 10;   // after a level's load, none of whose frames should stall

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

/// Every level of the list with its environment and piece count.
std::vector<LevelWeight> WeighLevels() {
    LevelModel model;
    model.LoadData("LevelData");
    std::vector<LevelWeight> levels;
    int number = 0;
    for (const std::shared_ptr<LevelVo>& level : model.GetLevelList()) {
        ++number;
        int pieces = 0;
        try {
            if (const std::optional<LevelData> record = LevelLoaderFromJson::GetScene(fmt::format("Level{}", number)))
                pieces = static_cast<int>(record->levelPieces.size() + record->environmentPieces.size());
        } catch (const std::exception& error) {
            Log::Warning("The benchmark leaves level {} out: {}", number, error.what());
            continue;
        }
        levels.push_back({number, level->Enviroment, pieces});
    }
    return levels;
}

/// "level 3 (Desert, 412 pieces)", for the level list's row of that number.
std::string DescribeLevel(int number) {
    for (const LevelWeight& level : WeighLevels()) {
        if (level.number == number)
            return fmt::format("level {} ({}, {} pieces)", number, level.environment, level.pieces);
    }
    return fmt::format("level {}", number);
}

std::vector<std::string> HeaviestLevels() {
    std::vector<std::string> arguments;
    for (int number : HeaviestPerEnvironment(WeighLevels())) arguments.push_back(std::to_string(number));
    return arguments;
}

int LevelArgument(const std::string& argument) {
    const std::optional<int> number = ParseInt(Split(argument, ' ').front());
    if (!number || *number < 1) throw Error("the benchmark wants a level number, not \"{}\"", argument);
    return *number;
}

/// A frame's targets at a quality level, in ms; 0 for none. The mean assumes a machine with its cores to spare (a
/// load average under 4); the processor time holds whatever else runs.
struct FrameTargets {
    double mean, p99, processor;
};

const FrameTargets& TargetsAt(int quality) {
    static constexpr FrameTargets kNone{0, 0, 0}, kMiddle{13, 20, 60}, kTop{16, 20, 75};
    return quality == 1 ? kMiddle : quality == 2 ? kTop : kNone;
}

std::vector<Figure> MeasureFrames(Engine& engine, const std::string& argument) {
    const int number = LevelArgument(argument);
    const std::vector<std::string_view> words = Split(argument, ' ');
    const std::optional<int> quality = words.size() == 2 ? ParseInt(words[1]) : std::nullopt;
    if (!quality) throw Error("the frame benchmark wants a level and a quality level, not \"{}\"", argument);
    const std::string where = DescribeLevel(number);
    ScriptRunner runner(engine, std::cerr, false);
    runner.AwaitLevelReady();
    runner.LoadLevel(number, true);
    for (int frame = 0; frame < static_cast<int>(kSettleSeconds * 30); ++frame) runner.Frame(true);
    Quality::SetLevel(*quality);
    runner.Frame(true);
    const ScriptRunner::Sample drawn = runner.Measure(kFrameSeconds, true);
    const std::string line = fmt::format("Frame at quality {}", *quality);
    const std::string detail =
        fmt::format("{}; {:.0f} triangles, {:.0f} draw calls", where, drawn.triangles, drawn.drawCalls);
    const FrameTargets& target = TargetsAt(*quality);
    std::vector<Figure> figures = {
        {line, "mean", Mean(drawn.milliseconds), "ms", target.mean, detail},
        {line, "p99", Percentile(drawn.milliseconds, 0.99), "ms", target.p99, detail},
        // What the frame costs the processor, whatever else the machine runs: the clearest sign of a change.
        {line, "processor time", drawn.cpuMilliseconds, "ms", target.processor, detail},
        // Each pixel of the world as many times as the rasteriser works it out: the overdraw.
        {line, "pixels drawn over the screen's", Render::PixelsDrawn(), "×", 0, where},
    };
    if (*quality == 1) {
        const ScriptRunner::Sample updated = runner.Measure(kUpdateSeconds, false);
        figures.push_back({"Frame without drawing", "mean", Mean(updated.milliseconds), "ms", 0.5, where});
    }
    return figures;
}

std::vector<std::string> FramePlan() {
    std::vector<std::string> arguments;
    for (const std::string& level : HeaviestLevels()) {
        for (const char* quality : {"1", "2"}) arguments.push_back(level + " " + quality);
    }
    return arguments;
}

const Benchmarks::Registered kFrames{{.name = "frames", .scene = "Main", .plan = FramePlan, .run = MeasureFrames}};

/// From the process's start until the garage hub is up with a car standing on its stage, every frame drawn.
std::vector<Figure> MeasureLaunch(Engine& engine, const std::string&) {
    ScriptRunner runner(engine, std::cerr, false);
    for (int frame = 0;; ++frame) {
        const Ref<GarageView> garage = Scenes::FindComponent<GarageView>();
        if (Scenes::FindComponent<GarageScreenView>() && garage && garage->CarHolder &&
            garage->CarHolder->ChildCount() > 0)
            break;
        if (frame == 30 * 60) throw Error("the garage showed no car within a minute of game time");
        runner.Frame(true);
    }
    runner.Frame(true);
    return {{"Launch to the garage with its car", "", ProcessSeconds(), "s", 0.8, "first launch, empty data folder"}};
}

const Benchmarks::Registered kLaunch{{.name = "launch", .scene = "Main", .run = MeasureLaunch}};

/// From asking for the level to its HUD's first frame, then the same again for a retry, which loads it afresh.
std::vector<Figure> MeasureLoad(Engine& engine, const std::string& argument) {
    const int number = LevelArgument(argument);
    const std::string where = DescribeLevel(number);
    ScriptRunner runner(engine, std::cerr, false);
    runner.AwaitLevelReady();
    // No player asks for a level sooner: the garage, the map and their panels come first.
    for (int frame = 0; frame < static_cast<int>(kGarageSeconds * 30); ++frame) runner.Frame(true);
    Clock::time_point start = Clock::now();
    const double cpuStart = ProcessCpuSeconds();
    const int loadFrames = runner.LoadLevel(number, true);
    const double load = SecondsSince(start), loadCpu = ProcessCpuSeconds() - cpuStart;
    // Driven from the start as a player would, at the quality that the probe chooses meanwhile.
    const ScriptRunner::Sample first = runner.Measure(kFirstSeconds, true);
    const double slowest = *std::max_element(first.milliseconds.begin(), first.milliseconds.end());
    start = Clock::now();
    const int retryFrames = runner.LoadLevel(number, true);
    const double retry = SecondsSince(start);
    return {{"Level load", "", load, "s", 0.2, fmt::format("{}; {} frames", where, loadFrames)},
            {"Level load", "processor time", loadCpu, "s", 0, where},
            {"A level's first ten seconds", "slowest frame", slowest, "ms", 40, where},
            {"Retry", "", retry, "s", 0.05, fmt::format("{}; {} frames", where, retryFrames)}};
}

const Benchmarks::Registered kLoad{{.name = "load", .scene = "Main", .plan = HeaviestLevels, .run = MeasureLoad}};

}  // namespace
}  // namespace dustline
