#include "services/remote_config/RemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/scene/Members.h"
#include "frame/events/GameEvent.h"
#include "platform/remote_config/RemoteConfigClient.h"

namespace dustline {
namespace {
const Registered<RemoteConfig> kRemoteConfig;
}  // namespace

RemoteConfig::RemoteConfig() : client_(std::make_unique<RemoteConfigClient>()) {}
RemoteConfig::~RemoteConfig() = default;

void RemoteConfig::OnFirstFrame() {
    client_->SetDeveloperMode(false);
    auto status = client_->CheckDependencies();
    dependencyStatus_ = int(status);
    if (status == RemoteConfigClient::DependencyStatus::Available) return InitializeFirebase();
    Ref<RemoteConfig> self = this;
    client_->FixDependenciesAsync([self](RemoteConfigClient::DependencyStatus) {
        if (!self) return;
        const auto again = self->client_->CheckDependencies();
        self->dependencyStatus_ = int(again);
        if (again == RemoteConfigClient::DependencyStatus::Available) return self->InitializeFirebase();
        Log::Error("Could not resolve all Firebase dependencies: {}", RemoteConfigClient::StatusName(again));
    });
}

// The client hands its completions over here, on the main thread, so the values change between two frames.
void RemoteConfig::OnUpdate() { client_->Update(); }

void RemoteConfig::InitializeFirebase() {
    const GameConfig& config = GameConfig::Get();
    gameConfig_.clear();
    std::map<std::string, RemoteValue::Stored, std::less<>> defaults;
    for (const GameConfig::RemoteKey& key : GameConfig::RemoteKeys()) {
        const GameConfig::RemoteValue value = config.Remote(key.name);
        gameConfig_.emplace(std::string(key.name), value);
        std::visit([&](const auto& held) { defaults.emplace(std::string(key.name), held); }, value);
    }
    client_->SetDefaults(std::move(defaults));
    FetchData();
}

void RemoteConfig::FetchData() {
    Ref<RemoteConfig> self = this;
    client_->FetchAsync([self] {
        if (self) self->FetchComplete();
    });
}

void RemoteConfig::FetchComplete() {
    if (client_->LastFetchStatus() != RemoteConfigClient::FetchStatus::Success) return;
    client_->Activate();
    SetAllKeys();
}

Routine RemoteConfig::PeriodicCheckForRemoteConfig() {
    for (;;) {
        SetAllKeys();
        co_await Seconds(20);
    }
}

void RemoteConfig::SetAllKeys() {
    GameConfig& config = GameConfig::Get();
    for (const GameConfig::RemoteKey& key : GameConfig::RemoteKeys()) {
        const RemoteValue value = client_->GetValue(key.name);
        // Numbers go over as the server wrote them, so that a text, a boolean or a number out of every range keeps
        // the value the game has, where the client's readings would give 0 or not-a-number.
        if (key.kind == GameConfig::Kind::Text) {
            config.SetRemote(key.name, value.StringValue());
        } else {
            config.SetRemote(key.name, value.Raw());
        }
    }
}

void RemoteConfigMediator::OnRegister() { Listen(GameEvent::FetchFirebase, &RemoteConfigMediator::OnFetchFirebase); }

void RemoteConfigMediator::OnFetchFirebase() { view->FetchData(); }

std::vector<std::pair<std::string, GameConfig::RemoteValue>> RemoteConfig::GetFieldValues(const GameConfig& config) {
    std::vector<std::pair<std::string, GameConfig::RemoteValue>> values;
    for (const GameConfig::RemoteKey& key : GameConfig::RemoteKeys())
        values.emplace_back(std::string(key.name), config.Remote(key.name));
    return values;
}

}  // namespace dustline
