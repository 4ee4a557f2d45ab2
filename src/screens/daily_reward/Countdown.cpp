/*
 * Turns a count of seconds into clock text, treating negative input as zero.
 */
#include "screens/daily_reward/Countdown.h"

#include <fmt/core.h>

#include <algorithm>

namespace dustline {
namespace {

constexpr int kDay = 86400, kHour = 3600, kMinute = 60;

}  // namespace

std::string FormatCountdown(int seconds, bool withDays) {
    int left = std::max(seconds, 0);
    // 90061 with days gives 1.01:01:01; without, it is cut to 86399 and gives 23:59:59.
    if (!withDays) left = std::min(left, kDay - 1);
    const int days = left / kDay;
    left %= kDay;
    const std::string clock = fmt::format("{:02}:{:02}:{:02}", left / kHour, left % kHour / kMinute, left % kMinute);
    return days > 0 ? fmt::format("{}.{}", days, clock) : clock;
}

}  // namespace dustline
