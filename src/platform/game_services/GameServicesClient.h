#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace dustline {

class SceneObject;

/// The player's game-services account and its saved games. The saved games lie in the data folder's
/// "saved_games": "<name>.bin" holds a game's bytes and "<name>.json" its description, times and play time. There is
/// one local player, and signing in always succeeds. Every answer arrives before the call returns, but the selection
/// screen's, which comes when the player has chosen.
class GameServicesClient : public std::enable_shared_from_this<GameServicesClient> {
public:
    enum class Status { Success, NotAuthorized, NotFound, BadName, InternalError };
    enum class SelectStatus { Selected, Closed, NotAuthorized };
    enum class DataSource { CacheOrNetwork, NetworkOnly };  // the same here: there is no copy elsewhere
    /// How two versions of a game are reconciled; one device has no conflicts, so it is only recorded.
    enum class ConflictResolution { LongestPlaytime, MostRecentlySaved, OriginalCopy };

    struct Config {
        bool savedGames = false;
    };
    struct SavedGame {
        std::string name;  // letters, digits, '_', '-' and '.', not first
        std::string description;
        double lastModified = 0;  // Unix seconds
        double playedTime = 0;    // s
    };
    /// What a commit changes beside the bytes; nothing when empty.
    struct MetadataUpdate {
        std::optional<std::string> description;
        std::optional<double> playedTime;
    };

    /// Configures, initialises and activates the client; the one activated last is the one in use.
    static std::shared_ptr<GameServicesClient> Activate(Config config);
    /// Takes its selection screen down, unanswered.
    ~GameServicesClient();

    bool IsAuthenticated() const { return authenticated_; }
    void Authenticate(const std::function<void(bool)>& done);
    std::string LocalUserName() const;
    void SignOut() { authenticated_ = false; }

    void FetchAllSavedGames(DataSource source, const std::function<void(Status, std::vector<SavedGame>)>& done);
    /// Opens a saved game, which is made, empty, when there is none of that name.
    void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source, ConflictResolution resolution,
                                             const std::function<void(Status, SavedGame)>& done);
    void ReadBinaryData(const SavedGame& game, const std::function<void(Status, std::string)>& done);
    /// Writes the bytes of a game that has been opened; answers the game as it now stands.
    void CommitUpdate(const SavedGame& game, const MetadataUpdate& update, const std::string& bytes,
                      const std::function<void(Status, SavedGame)>& done);
    void Delete(const SavedGame& game);
    /// Opens the selection screen over everything else, with at most `maxDisplayed` games, newest first. The player
    /// picks one (`Selected`, the game opened), makes a new one where `allowCreate` lets them (`Selected`, the new
    /// empty game, opened), or closes the screen (`Closed`); where `allowDelete` lets them, deleting a game removes
    /// it at once and lists the rest. `done` is called once, from the frame of the choice; not at all when the
    /// client has gone by then. A second call while the screen is up closes the first one.
    void ShowSelectSavedGameUI(const std::string& title, int maxDisplayed, bool allowCreate, bool allowDelete,
                               std::function<void(SelectStatus, SavedGame)> done);

private:
    explicit GameServicesClient(Config config) : config_(config) {}
    std::string Folder() const;
    Status Check(const std::string& name) const;
    std::optional<SavedGame> Find(const std::string& name) const;
    void Store(const SavedGame& game) const;
    /// At most `count` of the games, newest first.
    std::vector<SavedGame> Newest(int count);
    /// A name that no saved game has yet: "snapshot_N" with the lowest N from 1.
    std::string FreeName() const;
    void CloseSelection();

    Config config_;
    bool authenticated_ = false;
    std::set<std::string> opened_;
    Ref<SceneObject> selection_;  // the selection screen while it is up
};

}  // namespace dustline
