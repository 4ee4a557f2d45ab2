/*
 * Fetches a JSON object of values, holds it apart until it is activated, and answers reads by key.
 * FetchAsync starts the request, Update notices its end, stores the values and calls the
 * completion, and Activate copies them to the set that GetValue reads first. New values therefore
 * show only after Update and then Activate. A failed fetch leaves the fetched and active values as
 * they were.
 */
#include "platform/remote_config/RemoteConfigClient.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "platform/host/BuiltInHost.h"

namespace dustline {
namespace {

double ParseNumber(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "12" gives 12, while "12px", an empty text or a number out
    // of range gives NaN.
    return error == std::errc() && last == end ? value : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

std::int64_t RemoteValue::LongValue() const {
    // Whole numbers are returned directly, since a double cannot hold each 64-bit integer exactly.
    if (const auto* whole = std::get_if<std::int64_t>(&value_)) return *whole;
    const double number = DoubleValue();
    // Converting a double outside the 64-bit range is undefined, so NaN, infinities and anything
    // from 9.2e18 up, just below the limit, become 0. Other fractions are cut towards zero: "3.9"
    // gives 3.
    if (!std::isfinite(number) || std::abs(number) >= 9.2e18) return 0;
    return static_cast<std::int64_t>(number);
}

double RemoteValue::DoubleValue() const {
    if (const auto* whole = std::get_if<std::int64_t>(&value_)) return double(*whole);
    if (const auto* number = std::get_if<double>(&value_)) return *number;
    return ParseNumber(std::get<std::string>(value_));
}

std::string RemoteValue::StringValue() const {
    if (const auto* text = std::get_if<std::string>(&value_)) return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&value_)) return std::to_string(*whole);
    return Json(std::get<double>(value_)).Dump();
}

RemoteConfigClient::Values RemoteConfigClient::ReadValues(std::string_view answer) {
    const Json read = Json::Parse(answer);
    if (!read.IsObject()) throw Error("the answer is not a JSON object");
    Values values;
    for (std::size_t i = 0; i < read.Size(); ++i) {
        const Json& value = read.Items()[i];
        // Integers are tested before numbers in general so that they keep all their digits; as a
        // double, 9007199254740993 would turn into 9007199254740992.
        if (value.IsInteger()) {
            values[read.Keys()[i]] = value.AsInt64();
        } else if (value.IsNumber()) {
            values[read.Keys()[i]] = value.AsDouble();
        } else if (value.IsText()) {
            values[read.Keys()[i]] = value.AsText();
        } else if (value.IsNull()) {
            continue;  // no value: the key keeps its default
        } else {
            // A boolean true becomes the text "true", so LongValue gives 0 for it and DoubleValue
            // gives NaN.
            values[read.Keys()[i]] = value.Dump();
        }
    }
    return values;
}

RemoteConfigClient::RemoteConfigClient() = default;
RemoteConfigClient::~RemoteConfigClient() = default;

std::string RemoteConfigClient::Address() const {
    std::string address = Application::Deployment(kAddressKey);
    return address.empty() ? "local://config" : address;
}

RemoteConfigClient::DependencyStatus RemoteConfigClient::CheckDependencies() const {
    const std::string address = Address();
    // Only the start of the address is checked and nothing is requested; an address without one of
    // these schemes is invalid.
    if (address.starts_with("local://") || address.starts_with("http://") || address.starts_with("https://"))
        return DependencyStatus::Available;
    return DependencyStatus::UnavailableInvalid;
}

void RemoteConfigClient::FixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // The next Update passes on what CheckDependencies says then. A second call before that
    // replaces the first callback.
    repairDone_ = std::move(done);
    repairPending_ = true;
}

void RemoteConfigClient::SetDefaults(std::map<std::string, RemoteValue::Stored, std::less<>> defaults) {
    defaults_ = std::move(defaults);
}

void RemoteConfigClient::FetchAsync(std::function<void()> done) {
    // The default address is on the built-in host, so its handlers must be registered before the
    // request starts.
    BuiltInHost::Serve();
    fetchDone_ = std::move(done);
    lastStatus_ = FetchStatus::Pending;
    // This takes the place of a request still running, whose own completion is then not called.
    request_ = WebRequest::Get(Address(), {.timeout = 15, .maxBytes = kMaxBytes});
}

bool RemoteConfigClient::Activate() {
    if (!fetchedNew_) return false;
    // The whole set is replaced, so a key absent from the new answer falls back to its default.
    active_ = fetched_;
    fetchedNew_ = false;
    return true;
}

RemoteValue RemoteConfigClient::GetValue(std::string_view key) const {
    if (auto found = active_.find(key); found != active_.end()) return RemoteValue(found->second);
    if (auto found = defaults_.find(key); found != defaults_.end()) return RemoteValue(found->second);
    return RemoteValue();
}

void RemoteConfigClient::Update() {
    if (repairPending_) {
        repairPending_ = false;
        // The callback is moved out before it runs, so it can ask for another repair or start a
        // fetch without overwriting itself.
        if (auto done = std::move(repairDone_)) done(CheckDependencies());
    }
    if (!request_ || !request_->Done()) return;
    // Taking the request out of the member makes its end count once and leaves room for the
    // completion to start the next fetch.
    const std::shared_ptr<WebRequest> request = std::move(request_);
    lastStatus_ = FetchStatus::Failure;
    if (!request->Succeeded()) {
        failure_ = request->ErrorText();
    } else {
        try {
            // If reading throws, the assignment does not happen and the earlier fetched values
            // stay.
            fetched_ = ReadValues(request->Body());
            fetchedNew_ = true;
            lastStatus_ = FetchStatus::Success;
        } catch (const std::exception& error) {
            failure_ = "the remote values at " + request->Request().url + " cannot be read: " + error.what();
        }
    }
    if (lastStatus_ == FetchStatus::Failure) Log::Warning("remote configuration: {}", failure_);
    if (auto done = std::move(fetchDone_)) done();
}

std::string_view RemoteConfigClient::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

}  // namespace dustline
