#pragma once

#include <string>

namespace dustline {

/// Writes a number as a format such as "0" (whole) or "0.00" (two decimals) asks, rounded to its last place.
std::string FormatNumber(double value, const std::string& format);

}  // namespace dustline
