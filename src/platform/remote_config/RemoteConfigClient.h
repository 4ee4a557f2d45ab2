#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace dustline {

class WebRequest;

/// One remote value, readable in the three ways the client offers. A text that is no number reads as 0.
class RemoteValue {
public:
    using Stored = std::variant<std::int64_t, double, std::string>;
    RemoteValue() = default;
    explicit RemoteValue(Stored value) : value_(std::move(value)) {}

    std::int64_t LongValue() const;
    /// Not finite when the server said so, or for a text that is no number.
    double DoubleValue() const;
    std::string StringValue() const;
    const Stored& Raw() const { return value_; }

private:
    Stored value_ = std::int64_t{0};
};

/// The remote-configuration client: defaults, a fetch of the deployment's "remoteConfigUrl" (a JSON object of
/// keys and values, by default from the built-in host), activation, and typed values by key. The fetch goes
/// through the engine's web requests, so no frame waits for it; its completion is handed over in `Update`, which
/// the owner calls on the main thread each frame.
class RemoteConfigClient {
public:
    enum class DependencyStatus { Available, UnavailableMissing, UnavailableInvalid, UnavailableOther };
    enum class FetchStatus { None, Success, Failure, Pending };

    static constexpr std::string_view kAddressKey = "remoteConfigUrl";
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    using Values = std::map<std::string, RemoteValue::Stored, std::less<>>;

    /// The values of a fetched answer, but for nulls, which leave their keys to the defaults; a boolean, an array or
    /// an object is kept as its JSON text. Raises an error when the answer is no JSON object.
    static Values ReadValues(std::string_view answer);

    RemoteConfigClient();
    ~RemoteConfigClient();
    RemoteConfigClient(const RemoteConfigClient&) = delete;
    RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

    void SetDeveloperMode(bool on) { developerMode_ = on; }
    /// Available when the deployment names an address the client can fetch.
    DependencyStatus CheckDependencies() const;
    /// Calls `done` from a later `Update` with the status after the repair.
    void FixDependenciesAsync(std::function<void(DependencyStatus)> done);

    void SetDefaults(std::map<std::string, RemoteValue::Stored, std::less<>> defaults);
    /// Calls `done` from a later `Update` once the fetch has ended, either way.
    void FetchAsync(std::function<void()> done);
    FetchStatus LastFetchStatus() const { return lastStatus_; }
    /// Why the last fetch failed; names the address.
    const std::string& LastFailureReason() const { return failure_; }
    /// The fetched values become the active ones; false when there was nothing new.
    bool Activate();
    /// The active value, else the default; 0 for a key that has neither.
    RemoteValue GetValue(std::string_view key) const;

    /// Hands over what has finished: the repair's and the fetch's completions.
    void Update();

    static std::string_view StatusName(DependencyStatus status);

private:
    std::string Address() const;

    bool developerMode_ = false;
    std::map<std::string, RemoteValue::Stored, std::less<>> defaults_, fetched_, active_;
    bool fetchedNew_ = false;
    FetchStatus lastStatus_ = FetchStatus::None;
    std::string failure_;
    std::shared_ptr<WebRequest> request_;
    std::function<void()> fetchDone_;
    std::function<void(DependencyStatus)> repairDone_;
    bool repairPending_ = false;
};

}  // namespace dustline
