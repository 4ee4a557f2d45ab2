/*
 * Only the count of characters after the format's first point matters: "0.00" gives 4 - 1 - 1 = 2
 * decimals, "0" gives none.
 */
#include "screens/widgets/NumberFormat.h"

#include <fmt/format.h>

namespace dustline {

std::string FormatNumber(double value, const std::string& format) {
    const std::size_t point = format.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(format.size() - point - 1);
    return fmt::format("{:.{}f}", value, decimals);
}

}  // namespace dustline
