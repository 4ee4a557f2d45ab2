#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/game_services/GameServicesClient.h"
#include "services/back_end/AbstractBackEndService.h"

namespace dustline {

/// Keeps the record among the game-services client's saved games: it loads the newest, and saves are committed to
/// the game last opened, loaded or picked on the selection screen. With none open, a save logs "Not Connected!" and
/// does nothing.
class GooglePlayService : public AbstractBackEndService {
public:
    using Client = GameServicesClient;

    void Login() override;
    void LoadData() override;
    void ShowSaveManager() override;
    void SaveGame(const Serializable& record) override;
    void SaveGame(const Serializable& record, const Texture& icon) override;
    std::string Username() const override { return username_; }
    void Logout() override;
    /// Deletes every saved game and logs out; with none, stays signed in.
    void Clear() override;

    /// Asks the client whether the player is signed in, and keeps the answer; logs "Not Connected!" when not.
    bool IsConnected();
    /// The saved game that saves go to, if any.
    const std::optional<Client::SavedGame>& OpenGame() const { return metadata_; }

protected:
    void OnInjected() override;

private:
    void OnAuthenticate(bool success);
    void OnSavedGamesLoaded(Client::Status status, const std::vector<Client::SavedGame>& games);
    void OnSaveLoaded(Client::Status status, const Client::SavedGame& game);
    void OnSaveDataLoaded(Client::Status status, std::string bytes);
    /// True when the game is the one already loaded, which is then left as it is.
    bool AlreadyLoaded(const Client::SavedGame& game) const;

    std::string username_;
    std::string loadedFilename_;
    int saveId_ = 1;  // names a new saved game
    std::shared_ptr<Client> service_;
    std::optional<Client::SavedGame> metadata_;
};

}  // namespace dustline
