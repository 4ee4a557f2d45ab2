/*
 * Reads the level list from comma-separated text and keeps track of the level chosen to play.
 * Loading clears the old list, then adds one row at a time, so an error leaves the rows before it
 * in place. Choosing a level looks its row up by position, not by the id in the file. Every number
 * goes through one helper, whose error names the file, the line and the cell.
 */
#include "frame/level/LevelModel.h"

#include <fmt/format.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"

namespace dustline {
namespace {

constexpr std::size_t kCells = 9;

template <class T>
T Number(std::optional<T> value, std::string_view cell, std::string_view what, std::string_view file, int line) {
    if (!value) throw Error("{} line {}: the {} \"{}\" is not a number", file, line, what, cell);
    return *value;
}

// A time may carry quotes, and a decimal comma that became a point; the point is the separator on every device.
float Time(std::string_view cell, std::string_view what, std::string_view file, int line) {
    const std::string cleaned = ReplaceAll(ReplaceAll(cell, "\"", ""), ",", ".");
    // The error quotes the cell as it stands in the file, not the cleaned text.
    return Number(ParseFloat(cleaned), cell, what, file, line);
}

}  // namespace

std::string LevelVo::ToString() const {
    return fmt::format("{} -n{} -s2 {} -s3 {}", Id, Bundle, FormatGeneral(GoodTime), FormatGeneral(BestTime));
}

void LevelModel::SetCurrentLevelIndex(int index) {
    // An index equal to the held one returns before the list is looked at.
    if (index == index_) return;
    index_ = std::max(index, 1);
    // With five levels, index 7 is kept but the fifth or whichever level was current stays; index
    // 0 becomes 1 and picks row 0.
    if (static_cast<std::size_t>(index_) <= levelList_.size()) currentLevel_ = levelList_[index_ - 1];
}

void LevelModel::LoadData(std::string_view path) {
    levelList_.clear();
    const std::string id = fmt::format("Data/{}", path);
    const std::unique_ptr<std::string> text = Assets::ReadText(id);
    if (!text) return;
    // The extension serves the error messages only; the asset is read by its id without one.
    ParseLevelList(*text, id + ".csv", levelList_);
}

void ParseLevelList(std::string_view text, std::string_view file, LevelList& list) {
    const std::vector<std::string_view> lines = Split(text, '\n');
    for (std::size_t at = 1; at < lines.size(); ++at) {
        const int line = static_cast<int>(at) + 1;
        const std::vector<std::string_view> cells = Split(Trim(lines[at]), ',');
        // Comes before the cell count, so that a blank last line is skipped and raises no error.
        if (cells.empty() || cells[0].empty()) continue;
        if (cells.size() < kCells) {
            throw Error("{} line {}: a level needs {} cells, this line has {}", file, line, kCells, cells.size());
        }
        auto level = std::make_shared<LevelVo>();
        level->Id = Number(ParseInt(cells[0]), cells[0], "id", file, line);
        // The cell is used as text and not checked as a number: "12" gives "level12".
        level->Bundle = fmt::format("level{}", cells[1]);
        level->BestTime = Time(cells[2], "best time", file, line);
        level->GoodTime = Time(cells[3], "good time", file, line);
        level->Enviroment = std::string(cells[4]);
        level->SuccessCoinCount = Number(ParseInt(cells[5]), cells[5], "success coin count", file, line);
        level->CollectableCoinCount = Number(ParseInt(cells[6]), cells[6], "collectable coin count", file, line);
        level->PerfectBonusCoinCount = Number(ParseInt(cells[7]), cells[7], "perfect bonus", file, line);
        level->CheckPointCount = Number(ParseInt(cells[8]), cells[8], "checkpoint count", file, line);
        // Added only after all nine cells have been read, so a bad line leaves no half-filled
        // level; further cells are ignored.
        list.push_back(std::move(level));
    }
}

}  // namespace dustline
