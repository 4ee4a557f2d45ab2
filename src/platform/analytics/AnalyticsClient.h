#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dustline {

/// One typed value of an analytics event.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

/// The analytics client: named events with typed parameters. Each event is one JSON line,
/// {"event": NAME, "parameters": {NAME: VALUE, ...}}, appended to "analytics.jsonl" in the data folder, which is
/// kept below `kMaxFileBytes` by moving the older half to "analytics.1.jsonl". When the deployment gives an
/// "analyticsUrl" (http or https) the line is posted there instead; nothing is kept when the post fails.
namespace Analytics {

inline constexpr std::size_t kMaxFileBytes = 1 << 20;
inline constexpr std::string_view kFileName = "analytics.jsonl";
inline constexpr std::string_view kAddressKey = "analyticsUrl";

void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters);
/// The JSON line of an event, without its line break.
std::string EventLine(std::string_view name, const std::vector<AnalyticsParameter>& parameters);
/// Where the lines go: the file's path, or the address.
std::string Destination();

}  // namespace Analytics
}  // namespace dustline
