/*
 * Turns raw benchmark samples into the numbers of a table and reads what the kernel knows about
 * this process's memory and time. Summarise folds the figures into one row for each pair of line
 * and measure, and FormatValue writes a number with its unit. The functions keep no state between
 * calls, so each reading holds for the moment it was taken.
 */
#include "app/launcher/BenchFigures.h"

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <numeric>
#include <sstream>

namespace dustline {

double Mean(const std::vector<double>& values) {
    if (values.empty()) return 0;
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Nearest rank, counted from 1: ten values and a share of 0.95 give ceil(9.5) = 10, the
    // largest. The clamp lifts the rank 0 of a zero share to 1.
    const auto rank = static_cast<std::size_t>(std::ceil(static_cast<double>(values.size()) * share));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

double PeakResidentMebibytes() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmHWM:") {
            double kibibytes = 0;
            status >> kibibytes;
            return kibibytes / 1024;
        }
    }
    return 0;
}

double ProcessCpuSeconds() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

double ProcessSeconds() {
    // The 22nd field of /proc/self/stat is the start in clock ticks since boot; the name before it may hold blanks.
    std::ifstream file("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The name may itself hold brackets, so the last ")" ends it. Field 3 starts two characters
    // further on.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    // Skips fields 3 to 21, so the next read gets field 22.
    for (int index = 3; index < 22 && fields >> field;) ++index;
    double ticks = 0;
    if (!(fields >> ticks)) return 0;
    timespec now{};
    // The start ticks count from boot with suspended time included, so the clock they are taken
    // from must count the same way.
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double since = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    return since - ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::vector<TableRow> Summarise(const std::vector<Benchmarks::Figure>& figures, const std::vector<std::string>& lines) {
    std::vector<std::string> order = lines;
    for (const Benchmarks::Figure& figure : figures) {
        if (std::find(order.begin(), order.end(), figure.line) == order.end()) order.push_back(figure.line);
    }
    std::vector<TableRow> rows;
    for (const std::string& line : order) {
        // Rows before `first` belong to earlier lines. Searching from here keeps the same measure
        // of two lines in two rows.
        const std::size_t first = rows.size();
        for (const Benchmarks::Figure& figure : figures) {
            if (figure.line != line) continue;
            const auto row = std::find_if(rows.begin() + static_cast<std::ptrdiff_t>(first), rows.end(),
                                          [&](const TableRow& r) { return r.worst.measure == figure.measure; });
            if (row == rows.end()) {
                rows.push_back({figure, 1});
                continue;
            }
            ++row->runs;
            // A higher value is the worse one; on a tie the earlier figure stays.
            if (figure.value > row->worst.value) row->worst = figure;
        }
    }
    return rows;
}

std::string FormatValue(double value, const std::string& unit) {
    const double size = std::abs(value);
    // The digits are chosen before rounding: 123.4 shows as 123, 12.34 as 12.3 and 1.234 as 1.23,
    // but 99.96 as 100.0.
    const int digits = size >= 100 ? 0 : size >= 10 ? 1 : size >= 1 ? 2 : 3;
    return fmt::format("{:.{}f} {}", value, digits, unit);
}

}  // namespace dustline
