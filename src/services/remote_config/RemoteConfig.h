#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Routine.h"
#include "frame/config/GameConfig.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"

namespace dustline {

class RemoteConfigClient;

/// Registers the remotely configurable `GameConfig` values as the remote client's defaults on its first frame,
/// fetches once, and writes every value back when the fetch succeeds, all in one step on the main thread. A value
/// that `GameConfig` refuses keeps its own.
class RemoteConfig final : public View {
public:
    RemoteConfig();
    ~RemoteConfig() override;

    void InitializeFirebase();
    void FetchData();
    void FetchComplete();
    void SetAllKeys();
    /// Writes the client's values back every 20 s of game time, for as long as it runs; the game does not start it.
    Routine PeriodicCheckForRemoteConfig();
    /// The tuning values that remote configuration may replace, by name, as they stand; nothing calls it.
    static std::vector<std::pair<std::string, GameConfig::RemoteValue>> GetFieldValues(const GameConfig& config);

    /// The defaults handed to the client.
    const std::map<std::string, GameConfig::RemoteValue, std::less<>>& Defaults() const { return gameConfig_; }
    RemoteConfigClient& Client() { return *client_; }

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    std::map<std::string, GameConfig::RemoteValue, std::less<>> gameConfig_;
    std::unique_ptr<RemoteConfigClient> client_;
    int dependencyStatus_ = -1;
};

/// Fetches again at `GameEvent::FetchFirebase`.
class RemoteConfigMediator final : public Mediator<RemoteConfig> {
protected:
    void OnRegister() override;

private:
    void OnFetchFirebase();
};

}  // namespace dustline
