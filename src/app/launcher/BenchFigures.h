#pragma once

#include <string>
#include <vector>

#include "engine/bench/Benchmarks.h"

namespace dustline {

double Mean(const std::vector<double>& values);
/// The smallest value that `share` (0..1) of the values do not exceed; 0 for none.
double Percentile(std::vector<double> values, double share);
/// The most memory the process has held, in MiB.
double PeakResidentMebibytes();
/// The processor time of every thread of this process so far.
double ProcessCpuSeconds();
/// Seconds since this process started, to the kernel's clock tick.
double ProcessSeconds();

/// One line of the benchmark's table: the worst figure of its line and measure.
struct TableRow {
    Benchmarks::Figure worst;
    int runs = 0;  // figures that it was chosen from
    bool Met() const { return worst.target <= 0 || worst.value <= worst.target; }
};
/// In the order of `lines` first, then the other lines in the order of their first figure; measures in the order of
/// their first figure.
std::vector<TableRow> Summarise(const std::vector<Benchmarks::Figure>& figures, const std::vector<std::string>& lines);

/// The figure as the table shows it: "12.3 ms".
std::string FormatValue(double value, const std::string& unit);

}  // namespace dustline
