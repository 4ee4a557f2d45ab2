/*
 * Captures the open scene into level records and writes them out as JSON, or keeps one in memory
 * for test play. Saving a level under a whole-number id also brings its row in the level list up
 * to date, with coins and check points counted from the captured pieces. Names that become part of
 * a file name are checked before anything is captured. The latest saver created is the one that
 * Instance returns.
 */
#include "level/record/CurrentLevelSaver.h"

#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"

namespace dustline {
namespace {

const Registered<CurrentLevelSaver> kCurrentLevelSaver;

PerRun<Ref<CurrentLevelSaver>> gInstance;
PerRun<std::optional<LevelData>> gTestPlayRecord;

std::string InDataFolder(std::string_view name) { return fmt::format("{}/{}.json", Application::DataFolder(), name); }

// The level list's columns that a save fills in.
constexpr std::size_t kIdCell = 0, kBundleCell = 1, kCoinsCell = 6, kCheckPointsCell = 8, kCells = 9;

// Empty cells are kept, so columns stay in place: "7,,40" gives three cells, the second one empty.
// An empty line gives one empty cell.
std::vector<std::string> Cells(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        cells.emplace_back(
            line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return cells;
        start = comma + 1;
    }
}

std::string Joined(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + cells[i];
    return line;
}

int Counted(const LevelData& record, std::string_view name) {
    int count = 0;
    for (const LevelPieces& piece : record.levelPieces) count += piece.pieceName == name;
    return count;
}

/// A level id that is a whole number, as the level list numbers its levels; none otherwise.
std::optional<int> LevelNumber(std::string_view id) {
    // Six digits at most keep the number within an int. "007" gives 7, while "0", "12a" and an
    // empty id give none.
    if (id.empty() || id.size() > 6) return std::nullopt;
    int number = 0;
    for (char c : id) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number > 0 ? std::optional<int>(number) : std::nullopt;
}

}  // namespace

Ref<CurrentLevelSaver> CurrentLevelSaver::Instance() { return *gInstance; }

std::optional<LevelData>& TestPlayRecord() { return *gTestPlayRecord; }

// Works on text alone and returns the whole new list. With id 7, 30 coins and 4 check points, the
// row "7,7,40,55,Desert,50,10,20,2" becomes "7,7,40,55,Desert,50,30,20,4"; an id not yet listed
// gets a row at the end.
std::string WithLevelRow(std::string_view text, std::string_view file, int id, int coins, int checkPoints) {
    std::vector<std::string> lines;
    // The test is <= so that empty text and text ending in a line break both yield a last empty
    // line. Those are trimmed below, and the result ends each line with a plain "\n".
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (lines.empty()) throw Error("{} has no header line", file);
    std::optional<std::size_t> found, last;
    // Starts after the header. Blank lines between rows are passed over but kept, and `at + 1`
    // turns the index into a line number counted from one.
    for (std::size_t at = 1; at < lines.size(); ++at) {
        if (lines[at].empty()) continue;
        const std::vector<std::string> cells = Cells(lines[at]);
        if (cells.size() < kCells) throw Error("{} line {}: a level needs {} cells", file, at + 1, kCells);
        last = at;
        // No early exit: the loop checks every row's cell count, and if an id is listed twice, the
        // later row is the one updated.
        if (cells[kIdCell] == std::to_string(id)) found = at;
    }
    std::vector<std::string> row;
    if (found) {
        row = Cells(lines[*found]);
    } else {
        // A new level takes its times, scene and rewards from the level before it, to be tuned by hand.
        row = last ? Cells(lines[*last]) : std::vector<std::string>{"", "", "40", "55", "Desert", "50", "", "20", ""};
        row[kIdCell] = std::to_string(id);
        row[kBundleCell] = std::to_string(id);
    }
    row[kCoinsCell] = std::to_string(coins);
    row[kCheckPointsCell] = std::to_string(checkPoints);
    if (found) {
        lines[*found] = Joined(row);
    } else {
        lines.push_back(Joined(row));
    }
    std::string result;
    for (const std::string& line : lines) result += line + "\n";
    return result;
}

void CurrentLevelSaver::OnCreate() {
    Ref<CurrentLevelSaver>& instance = *gInstance;
    // A newer saver takes the place of an older one, whose component is destroyed.
    if (instance && instance.Get() != this) Destroy(Ref<Component>(instance));
    instance = *this;
}

void CurrentLevelSaver::OnDestroy() {
    // Clears the reference only if it still names this saver; one that has been replaced must not
    // wipe out its successor.
    if (Ref<CurrentLevelSaver>* instance = gInstance.IfCreated(); instance && instance->Get() == this)
        *instance = nullptr;
}

void CurrentLevelSaver::SaveLevel(std::string_view levelID) {
    CheckSafeName(levelID, "A level id");
    const std::string levelName = fmt::format("Level{}", levelID);
    // GetPieces appends, so without clearing, a second save would store each piece twice.
    levelData.levelPieces.clear();
    levelData.environmentPieces.clear();
    levelData.GetPieces();
    envData.GetEnvPieces();
    WriteLevelFile(fmt::format("{}/Levels/{}.json", assetsFolder, levelName), levelData);
    // An id that is not a whole number, such as "Test", gets its level file but no row in the
    // list.
    if (const std::optional<int> number = LevelNumber(levelID)) {
        const std::string list = fmt::format("{}/Resources/Data/LevelData.csv", assetsFolder);
        if (Files::Exists(list)) {
            const std::string text = Files::Read(list);
            const std::string updated =
                WithLevelRow(text, list, *number, Counted(levelData, "Coin"), Counted(levelData, "CheckPoint"));
            // The file is left untouched when the row already holds these counts and the text
            // comes back the same.
            if (updated != text) Files::Replace(list, updated);
        }
    }
    // Comes last, so that whoever reloads finds the level file and the list already written. The
    // callback may be unset.
    if (reloadLevel) reloadLevel(levelName);
}

void CurrentLevelSaver::SaveOnlyEnvironmentObjects(int envIndex) {
    envData.GetEnvPieces();
    WriteLevelFile(fmt::format("{}/Resources/Environments/Env{}.json", assetsFolder, envIndex), envData);
}

void CurrentLevelSaver::GetEnvObjects() {
    levelData.GetEnvPieces();
    WriteLevelFile(InDataFolder("Env"), levelData);
}

void CurrentLevelSaver::GetEnvObjectsTest() {
    levelData.GetEnvPieces();
    WriteLevelFile(InDataFolder("TestEnv"), levelData);
}

void CurrentLevelSaver::SaveAllScene() {
    const std::string& sceneName = Scenes::Active().Name();
    CheckSafeName(sceneName, "A scene name");
    // A fresh record, so that a second save does not store every object twice.
    levelData = LevelData();
    levelData.GetPieces();
    WriteLevelFile(InDataFolder(sceneName), levelData);
}

void CurrentLevelSaver::SaveFromEditor() {
    levelData = LevelData();
    levelData.GetPieces();
    // Hands over a copy in memory and writes no file. If the capture raises an error, the record
    // handed over earlier stays.
    TestPlayRecord() = levelData;
}

void CurrentLevelSaver::SaveAllSceneFromEditorScript(std::string_view levelName) {
    CheckSafeName(levelName, "A level name");
    LevelData record;
    // Takes its own object as the level root instead of looking one up by name, and fills a local
    // record, so levelData keeps its contents.
    record.GetPieces(Owner());
    WriteLevelFile(InDataFolder(levelName), record);
    Log::Info("<color=blue>[INFO]: SAVE COMPLETE.</color>");
}

void CurrentLevelSaver::Describe(Members& members) {
    members.Field("levelIDFromButton", levelIDFromButton);
    // SaveLevel is overloaded; the cast picks the form without arguments.
    members.Handler("SaveLevel", static_cast<void (CurrentLevelSaver::*)()>(&CurrentLevelSaver::SaveLevel));
    members.Handler("SaveOnlyEnvironmentObjects", &CurrentLevelSaver::SaveOnlyEnvironmentObjects);
    members.Handler("GetEnvObjects", &CurrentLevelSaver::GetEnvObjects);
    members.Handler("GetEnvObjectsTest", &CurrentLevelSaver::GetEnvObjectsTest);
    members.Handler("SaveAllScene", &CurrentLevelSaver::SaveAllScene);
    members.Handler("SaveFromEditor", &CurrentLevelSaver::SaveFromEditor);
}

}  // namespace dustline
