/*
 * Turns each event into one line of JSON and, deciding afresh at every event, either posts it to
 * the deployment's web address or appends it to a local file. Requests under way are held in a
 * list that lasts for the run, and finished ones leave it when the next event is posted.
 */
#include "platform/analytics/AnalyticsClient.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/net/WebRequest.h"

namespace dustline::Analytics {
namespace {

// Gives "" for anything that does not start with one of the two schemes, an unset key included,
// and the callers take "" to mean the file.
std::string Address() {
    std::string address = Application::Deployment(kAddressKey);
    if (address.starts_with("http://") || address.starts_with("https://")) return address;
    return "";
}

/// Posts under way: dropping a request would abandon it.
PerRun<std::vector<std::shared_ptr<WebRequest>>> posts;

std::string FilePath() { return Application::DataFolder() + "/" + std::string(kFileName); }

/// Keeps the file below its limit: the lines so far move to the older file, replacing it.
void MakeRoom(const std::string& path, std::size_t adding) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // A missing file reports an error here and needs no room. The limit itself may be reached:
    // with 1048500 bytes present, 76 more fit and 77 move the file first.
    if (error || size + adding <= kMaxFileBytes) return;
    std::filesystem::rename(path, Application::DataFolder() + "/analytics.1.jsonl", error);
    if (error) Log::Warning("analytics: {} could not be set aside: {}", path, error.message());
}

}  // namespace

std::string EventLine(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    Json values = Json::Object();
    for (const AnalyticsParameter& parameter : parameters) {
        std::visit([&](const auto& value) { values.Set(parameter.name, Json(value)); }, parameter.value);
    }
    return Json::Object({{"event", Json(name)}, {"parameters", std::move(values)}}).Dump();
}

std::string Destination() {
    const std::string address = Address();
    return address.empty() ? FilePath() : address;
}

void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    const std::string line = EventLine(name, parameters);
    if (const std::string address = Address(); !address.empty()) {
        // Nothing waits for the answer, and a failed post is not kept.
        std::erase_if(*posts, [](const auto& post) { return post->Done(); });
        posts->push_back(WebRequest::Post(address, line, "application/json", {.timeout = 10, .maxBytes = 4096}));
        return;
    }
    const std::string path = FilePath();
    try {
        // The extra byte is the line break that EventLine leaves out.
        MakeRoom(path, line.size() + 1);
        Files::Append(path, line + "\n");
    } catch (const std::exception& error) {
        Log::Warning("analytics: {}", error.what());
    }
}

}  // namespace dustline::Analytics
