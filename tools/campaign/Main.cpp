// The campaign maker: lays the game's levels out from the road kit, and times them with the test driver.
//
//   dustline-campaign lay CONTENT ASSETS [FIRST [LAST]]
//       lays levels FIRST to LAST (4 to 100 by default) from the baked content folder, writes their records to
//       ASSETS/Levels and their rows to the level list, with star times guessed from the road; each opens unlike
//       every other level;
//   dustline-campaign time DEV ASSETS [FIRST [LAST]]
//       drives each level with the test driver of the developer's program DEV (on content baked from the new
//       records) and sets the rows' star times from its runs (all levels by default);
//   dustline-campaign sheet OUT.png [FIRST [LAST]]
//       plays each level from the content beside the program and tiles a view from above and one from the start
//       of each into a contact sheet.
//
// The maker is run by hand; after it, the records are the source, and a level saved in the editor stays as saved.

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "campaign/Game.h"
#include "campaign/Kit.h"
#include "campaign/Layout.h"
#include "campaign/Sheet.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace dustline::campaign {
namespace {

constexpr int kLevelCount = 100;
constexpr int kFirstLaid = 4;  // levels 1 to 3 were laid by hand in the editor, and open the campaign as they are
constexpr std::uint64_t kSeed = 2027;  // the campaign's own; another gives another campaign

// Room for a person beside the test driver, which drives every bend at the limit it allows itself: three stars
// within 15 % of its time and a second more, two within 50 % and two seconds more.
constexpr float kThreeStarFactor = 1.15f, kThreeStarSlack = 1;
constexpr float kTwoStarFactor = 1.5f, kTwoStarSlack = 2;

constexpr const char* kHeader =
    "Id,Bundle,BestTime,GoodTime,Environment,SuccessCoins,CollectableCoins,PerfectBonus,CheckPoints";

struct Row {
    int id = 0;
    float best = 0, good = 0;
    std::string environment;
    int successCoins = 0, coins = 0, bonus = 0, checkPoints = 0;
};

std::string ListPath(const std::string& assets) { return assets + "/Resources/Data/LevelData.csv"; }
std::string LevelPath(const std::string& assets, int number) {
    return fmt::format("{}/Levels/Level{}.json", assets, number);
}

std::map<int, Row> ReadList(const std::string& path) {
    std::map<int, Row> rows;
    if (!Files::Exists(path)) return rows;
    std::istringstream lines(Files::Read(path));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream split(line);
        for (std::string cell; std::getline(split, cell, ',');) cells.push_back(cell);
        if (cells.size() < 9 || cells[0].empty()) continue;
        Row row{std::stoi(cells[0]), std::stof(cells[2]), std::stof(cells[3]), cells[4],
                std::stoi(cells[5]), std::stoi(cells[6]), std::stoi(cells[7]), std::stoi(cells[8])};
        rows[row.id] = row;
    }
    return rows;
}

std::string Number(float value) {
    std::string text = fmt::format("{:.1f}", value);
    if (text.ends_with(".0")) text.resize(text.size() - 2);
    return text;
}

void WriteList(const std::string& path, const std::map<int, Row>& rows) {
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [id, row] : rows) {
        text += fmt::format("{},{},{},{},{},{},{},{},{}\n", row.id, row.id, Number(row.best), Number(row.good),
                            row.environment, row.successCoins, row.coins, row.bonus, row.checkPoints);
    }
    Files::Replace(path, text);
}

float HalfUp(float seconds) { return std::ceil(seconds * 2) / 2; }

void SetStars(Row& row, float driven) {
    row.best = HalfUp(driven * kThreeStarFactor + kThreeStarSlack);
    row.good = HalfUp(driven * kTwoStarFactor + kTwoStarSlack);
}

void Lay(const std::string& content, const std::string& assets, int first, int last) {
    const Kit kit(content);
    std::map<int, Row> rows = ReadList(ListPath(assets));
    // Each level opens in a way of its own: unlike the levels that stay as they are, and those laid before it.
    Openings taken;
    for (int number = 1; number <= kLevelCount; ++number) {
        const std::string path = LevelPath(assets, number);
        if ((number < first || number > last) && Files::Exists(path)) taken.Add(ReadLevelFile(path), number);
    }
    for (int number = first; number <= last; ++number) {
        const LevelPlan plan = PlanOf(number, kLevelCount);
        const LaidLevel level = campaign::Lay(kit, plan, kSeed + std::uint64_t(number), taken);
        taken.Add(level.record, number);
        WriteLevelFile(LevelPath(assets, number), level.record);
        Row& row = rows[number];
        row.id = number;
        row.environment = plan.world;
        // The opening levels' rewards, rising on at the same pace.
        row.successCoins = 50 + 10 * (number - 1);
        row.bonus = 20 + 5 * (number - 1);
        row.coins = level.coins;
        row.checkPoints = level.checkPoints;
        SetStars(row, level.estimatedTime);
        fmt::print(
            "Level{:<3} {:<6} {:5.0f} m {:5.1f} s (aim {:5.1f}) {:2} coins {} checkpoint, {:4.1f} m high: {}; opens "
            "{}\n",
            number, plan.world, level.length, level.estimatedTime, plan.targetTime, level.coins, level.checkPoints,
            level.highest, level.summary, OpeningOf(level.record, 3));
    }
    WriteList(ListPath(assets), rows);
    // As the editor would write them, which also brings their rows' counts up to date.
    SaveThroughEditor(assets, first, last);
}

/// Runs one level with the test driver and reads its time, or nothing when it did not finish.
std::optional<float> Drive(const std::string& dev, int number) {
    const Files::TemporaryFolder folder;
    const std::string script = folder.Path() + "/drive.play";
    Files::Replace(script, fmt::format("level {}\ndrive\nuntil SuccessScreenView 10\nreport\n", number));
    const std::string command = fmt::format("'{}' Main --headless --script '{}' 2>/dev/null", dev, script);
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) throw Error("cannot run {}", dev);
    std::string out;
    char buffer[4096];
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, read);
    const std::size_t line = out.rfind("{\"screen\"");
    if (line == std::string::npos) return std::nullopt;
    const Json report = Json::Parse(out.substr(line, out.find('\n', line) - line));
    return report["run"]["CurrentTime"].AsFloat();
}

int Time(const std::string& dev, const std::string& assets, int first, int last) {
    std::map<int, Row> rows = ReadList(ListPath(assets));
    int failed = 0;
    for (int number = first; number <= last; ++number) {
        const std::optional<float> driven = Drive(dev, number);
        if (!driven) {
            fmt::print("Level{:<3} was not finished\n", number);
            ++failed;
            continue;
        }
        SetStars(rows[number], *driven);
        fmt::print("Level{:<3} {:5.1f} s: three stars under {} s, two under {} s\n", number, *driven,
                   Number(rows[number].best), Number(rows[number].good));
    }
    WriteList(ListPath(assets), rows);
    return failed == 0 ? 0 : 1;
}

}  // namespace
}  // namespace dustline::campaign

int main(int argc, char** argv) {
    using namespace dustline::campaign;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool sheet = !args.empty() && args[0] == "sheet";
    if (args.size() < (sheet ? 2u : 3u) || (args[0] != "lay" && args[0] != "time" && !sheet)) {
        fmt::print(stderr,
                   "usage: dustline-campaign lay CONTENT ASSETS [FIRST [LAST]]\n"
                   "       dustline-campaign time DEV ASSETS [FIRST [LAST]]\n"
                   "       dustline-campaign sheet OUT.png [FIRST [LAST]]\n");
        return 2;
    }
    try {
        const std::size_t range = sheet ? 2 : 3;
        const int first = args.size() > range ? std::stoi(args[range]) : args[0] == "lay" ? kFirstLaid : 1;
        const int last = args.size() > range + 1 ? std::stoi(args[range + 1])
                         : args.size() > range   ? first
                                                 : kLevelCount;
        if (sheet) {
            MakeSheet(args[1], first, last);
            return 0;
        }
        if (args[0] == "lay") {
            Lay(args[1], args[2], first, last);
            return 0;
        }
        return Time(args[1], args[2], first, last);
    } catch (const std::exception& error) {
        fmt::print(stderr, "dustline-campaign: {}\n", error.what());
        return 1;
    }
}
