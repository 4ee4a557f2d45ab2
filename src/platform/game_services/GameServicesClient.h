#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace dustline {

/// The player's game-services account and its saved games. The saved games lie in the data folder's
/// "saved_games": "<name>.bin" holds a game's bytes and "<name>.json" its description, times and play time. There is
/// one local player, and signing in always succeeds. Every answer arrives before the call returns.
class GameServicesClient {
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

    /// The games-services screen that lists the saved games for the player to pick one; it answers with the name
    /// picked, or nothing when closed. The device's screen plugs in here.
    using SelectionScreen =
        std::function<std::optional<std::string>(const std::string& title, const std::vector<SavedGame>& games)>;

    /// Configures, initialises and activates the client; the one activated last is the one in use.
    static std::shared_ptr<GameServicesClient> Activate(Config config);
    static void SetSelectionScreen(SelectionScreen screen);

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
    /// At most `maxDisplayed` games, newest first. Creating and deleting there are left to the screen.
    void ShowSelectSavedGameUI(const std::string& title, int maxDisplayed, bool allowCreate, bool allowDelete,
                               const std::function<void(SelectStatus, SavedGame)>& done);

private:
    explicit GameServicesClient(Config config) : config_(config) {}
    std::string Folder() const;
    Status Check(const std::string& name) const;
    std::optional<SavedGame> Find(const std::string& name) const;
    void Store(const SavedGame& game) const;

    Config config_;
    bool authenticated_ = false;
    std::set<std::string> opened_;
};

}  // namespace dustline
