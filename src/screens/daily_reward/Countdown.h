#pragma once

#include <string>

namespace dustline {

/// "hh:mm:ss" for a span of whole seconds, two digits each; a span of a day or more starts with the days and a point
/// ("1.01:00:04") when `withDays`, and is capped below a day otherwise.
std::string FormatCountdown(int seconds, bool withDays);

}  // namespace dustline
