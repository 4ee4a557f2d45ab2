// The editor's benchmark cases: loading a level of 100 and of 1,000 road pieces from its file, and undoing an edit
// of it, each until the next frame has run.
#include <fmt/format.h>
#include <algorithm>
#include <chrono>

#include "editor/EditorTestDulk.h"
#include "engine/Engine.h"
#include "engine/bench/Benchmarks.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "level/record/CurrentLevelSaver.h"

namespace dustline {
namespace {

using Benchmarks::Figure;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 5;  // each figure is the median of this many
constexpr double kTargetMs = 100;
// Serves as the level's name, its file's name and the name given to `LoadLevel`, so the three stay
// in step.
constexpr std::string_view kBenchLevel = "LevelBench";

/// A road of `pieces` wide straights, each on the tip of the one before, under the editor's road holder.
LevelData Road(int pieces) {
    LevelData record;
    record.levelName = std::string(kBenchLevel);
    LevelPieces root;
    root.pieceName = "LevelRoot";
    record.levelPieces.push_back(root);
    for (const char* holder : {"RoadParent", "CoinParent", "CheckPointParent", "StaticObjects"}) {
        LevelPieces entry;
        entry.pieceName = holder;
        entry.parentName = "LevelRoot";
        record.levelPieces.push_back(entry);
    }
    for (int i = 0; i < pieces; ++i) {
        LevelPieces piece;
        piece.pieceName = "Road_StraightWide(PivotFix)";
        piece.parentName = "RoadParent";
        // Pieces lie 20 units apart along z: piece 0 at 0, piece 1 at 20, and the last of 100 at
        // 1980.
        piece.pieceLocalPosition = Vec3(0, 0, 20.0f * float(i));
        piece.isNewPivot = true;
        record.levelPieces.push_back(piece);
    }
    EnvironmentPieces environment;
    environment.pieceName = "EnvironmentRoot";
    record.environmentPieces.push_back(environment);
    return record;
}

// Sorts its own copy, so the caller's order stays. Five values give the third smallest (index 2);
// an even count gives the upper of the middle two, and an empty list gives 0.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Times the step together with one whole frame, so work that the step leaves for the next frame is
// counted too.
template <typename Step>
double Milliseconds(Engine& engine, Step step) {
    const Clock::time_point start = Clock::now();
    step();
    engine.RunFrame();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::vector<Figure> MeasureEditor(Engine& engine, const std::string& argument) {
    const int pieces = argument == "1000" ? 1000 : argument == "100" ? 100 : 0;
    if (pieces == 0) throw Error("the editor's benchmark wants 100 or 1000 pieces, not \"{}\"", argument);
    // Waits at most 300 frames for the editor to appear, then runs three more in any case. If it
    // never came, the check below throws instead of measuring nothing.
    for (int frame = 0; frame < 300 && !EditorTestDulk::Instance(); ++frame) engine.RunFrame();
    for (int frame = 0; frame < 3; ++frame) engine.RunFrame();
    Ref<EditorTestDulk> editor = EditorTestDulk::Instance();
    Ref<CurrentLevelSaver> saver = CurrentLevelSaver::Instance();
    if (!editor || !saver) throw Error("the editor's scene has no editor and saver");
    saver->assetsFolder = Application::DataFolder() + "/Assets";
    Files::CreateFolders(saver->assetsFolder + "/Levels");
    // Written once, before the clock starts: the rounds time reading this file, not making it.
    WriteLevelFile(fmt::format("{}/Levels/{}.json", saver->assetsFolder, kBenchLevel), Road(pieces));

    std::vector<double> loads, undos;
    for (int round = 0; round < kRounds; ++round) {
        bool loaded = false;
        loads.push_back(Milliseconds(engine, [&] { loaded = editor->LoadLevel(std::string(kBenchLevel)); }));
        // A load that failed or lost pieces would give a flattering time, so the count has to
        // match before the figure is used.
        if (!loaded || editor->levelRoadsForDelete.size() != std::size_t(pieces))
            throw Error("the benchmark's level of {} pieces did not load whole", pieces);
        // An edit to undo: a piece taken away, as Delete does.
        editor->Inspect(editor->levelRoadsForDelete[std::size_t(pieces / 2)]);
        editor->DeleteInspected();
        // The deletion gets a frame of its own outside the timing; otherwise its leftover work
        // would be charged to the undo.
        engine.RunFrame();
        undos.push_back(Milliseconds(engine, [&] { editor->OnUndo(); }));
        if (editor->levelRoadsForDelete.size() != std::size_t(pieces))
            throw Error("the undo did not bring the benchmark's level of {} pieces back whole", pieces);
    }
    const std::string where = fmt::format("{} wide straights from a level file; median of {}", pieces, kRounds);
    // Just the 1,000-piece case is held to the 100 ms target; the smaller one passes 0.
    const double target = pieces == 1000 ? kTargetMs : 0;
    return {{fmt::format("Editor load, {} pieces", pieces), "", Median(loads), "ms", target, where},
            {fmt::format("Editor undo, {} pieces", pieces), "", Median(undos), "ms", target, where}};
}

const Benchmarks::Registered kEditor{{.name = "editor",
                                      .scene = "levelEditor",
                                      .plan =
                                          [] {
                                              // These have to be strings that `MeasureEditor`
                                              // accepts, as it compares the text exactly and
                                              // throws on anything else.
                                              return std::vector<std::string>{"100", "1000"};
                                          },
                                      .run = MeasureEditor}};

}  // namespace
}  // namespace dustline
