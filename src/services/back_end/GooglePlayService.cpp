/*
 * Keeps the player's record in the saved games of Google Play. A load runs as a chain of
 * callbacks: list the games, open the newest, read its bytes, keep them for GetRecord and announce
 * DataReady; a failure on the way ends the chain without an event. The metadata of the opened game
 * links loading to saving, since a save commits to that game and so needs a load or a pick first.
 * Callbacks hold a plain pointer to this object, which must outlive any request still running.
 */
#include "services/back_end/GooglePlayService.h"

#include <fmt/core.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace dustline {
namespace {

constexpr int kShownGames = 5;  // on the selection screen

}  // namespace

// Runs once injection is done; the other methods use service_ without a test, so none may be
// called earlier.
void GooglePlayService::OnInjected() { service_ = Client::Activate({.savedGames = true}); }

// Also refreshes the connected flag that the base class tests before a typed read, so the call is
// more than a query.
bool GooglePlayService::IsConnected() {
    connected_ = service_->IsAuthenticated();
    if (!connected_) Log::Error("Not Connected!");
    return connected_;
}

void GooglePlayService::Login() {
    if (IsConnected()) return;
    service_->Authenticate([this](bool success) { OnAuthenticate(success); });
}

void GooglePlayService::OnAuthenticate(bool success) {
    if (!success) {
        Log::Error("Login Error!");
        Send(BackEndEvent::LoginError);
        return;
    }
    if (username_ == service_->LocalUserName()) Log::Warning("Already connected!");
    connected_ = true;
    username_ = service_->LocalUserName();
    // Forgets the last loaded name, so that a load after this login is not skipped as already
    // loaded.
    loadedFilename_.clear();
    Send(BackEndEvent::LoggedIn);
}

void GooglePlayService::LoadData() {
    if (!IsConnected()) return;
    service_->FetchAllSavedGames(Client::DataSource::CacheOrNetwork,
                                 [this](Client::Status status, const std::vector<Client::SavedGame>& games) {
                                     OnSavedGamesLoaded(status, games);
                                 });
}

void GooglePlayService::OnSavedGamesLoaded(Client::Status status, const std::vector<Client::SavedGame>& games) {
    if (status != Client::Status::Success) return;
    std::string name;
    if (!games.empty()) {
        saveId_ = int(games.size());
        const Client::SavedGame* newest = &games.front();
        for (const Client::SavedGame& game : games) {
            // Strictly later, so among equal times the first in the list wins: times 10, 30, 30
            // pick the second game.
            if (game.lastModified > newest->lastModified) newest = &game;
        }
        name = newest->name;
    } else {
        name = fmt::format("snapshot_{}", saveId_);
    }
    service_->OpenWithAutomaticConflictResolution(
        name, Client::DataSource::CacheOrNetwork, Client::ConflictResolution::LongestPlaytime,
        [this](Client::Status opened, const Client::SavedGame& game) { OnSaveLoaded(opened, game); });
}

bool GooglePlayService::AlreadyLoaded(const Client::SavedGame& game) const {
    if (game.name != loadedFilename_) return false;
    Log::Warning("################# > Already Loaded {} - {}", game.name, loadedFilename_);
    return true;
}

void GooglePlayService::OnSaveLoaded(Client::Status status, const Client::SavedGame& game) {
    if (AlreadyLoaded(game) || status != Client::Status::Success) return;
    // Set before the read starts, because OnSaveDataLoaded takes the file name from it.
    metadata_ = game;
    service_->ReadBinaryData(
        game, [this](Client::Status read, std::string bytes) { OnSaveDataLoaded(read, std::move(bytes)); });
}

void GooglePlayService::OnSaveDataLoaded(Client::Status status, std::string bytes) {
    // A logout during the read clears the metadata, and the bytes that arrive afterwards are then
    // dropped.
    if (status != Client::Status::Success || !metadata_) return;
    loadedFilename_ = metadata_->name;
    tempData_ = Loaded{std::move(bytes), {}};
    Send(BackEndEvent::DataReady);
}

void GooglePlayService::ShowSaveManager() {
    if (!IsConnected()) return;
    service_->ShowSelectSavedGameUI(Application::ProductName(), kShownGames, true, true,
                                    [this](Client::SelectStatus status, const Client::SavedGame& game) {
                                        // Closing the screen without a choice leaves the current
                                        // game and its data as they were.
                                        if (status != Client::SelectStatus::Selected || AlreadyLoaded(game)) return;
                                        loadedFilename_ = game.name;
                                        metadata_ = game;  // later saves go to the game picked
                                        service_->ReadBinaryData(game, [this](Client::Status read, std::string bytes) {
                                            OnSaveDataLoaded(read, std::move(bytes));
                                        });
                                    });
}

void GooglePlayService::SaveGame(const Serializable& record) {
    // Encoding comes first, so an error from the writer reaches the caller even when no game is
    // open.
    std::string bytes = ToByteArray(record);
    if (!metadata_) {
        Log::Error("Not Connected!");
        return;
    }
    // The bytes are copied into the callback, so the loaded data and metadata change only once the
    // commit succeeds. After a failed commit both keep their previous values.
    service_->CommitUpdate(*metadata_, {}, bytes,
                           [this, bytes](Client::Status status, const Client::SavedGame& committed) {
                               if (status != Client::Status::Success) return;
                               metadata_ = committed;
                               tempData_ = Loaded{bytes, {}};
                               Send(BackEndEvent::Saved);
                           });
}

// The picture is ignored; the record is saved as in the plain overload.
void GooglePlayService::SaveGame(const Serializable& record, const Texture&) { SaveGame(record); }

void GooglePlayService::Logout() {
    if (!IsConnected()) return;
    service_->SignOut();
    // All session state is cleared before either event is sent, so listeners find the signed-out
    // state.
    connected_ = false;
    tempData_.reset();
    metadata_.reset();
    username_ = "None";
    loadedFilename_ = "None";
    Send(BackEndEvent::Logout);
    Send(BackEndEvent::DataReady);
}

void GooglePlayService::Clear() {
    if (!IsConnected()) return;
    service_->FetchAllSavedGames(Client::DataSource::CacheOrNetwork,
                                 [this](Client::Status status, const std::vector<Client::SavedGame>& games) {
                                     // With no games to delete, or after a failed fetch, the
                                     // player stays logged in.
                                     if (status != Client::Status::Success || games.empty()) return;
                                     for (const Client::SavedGame& game : games) service_->Delete(game);
                                     // Logging out also drops the metadata, so a later save cannot
                                     // commit to a game that was just deleted.
                                     Logout();
                                 });
}

}  // namespace dustline
