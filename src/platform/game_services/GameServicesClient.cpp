/*
 * Keeps one local player's saved games as pairs of files and answers through callbacks. Check
 * tests sign-in, configuration and the form of a name before the public calls build a path from
 * it; Find and Store then read and write the description file, whose presence decides whether a
 * game exists. CommitUpdate accepts only names in opened_, which are put there by opening a game
 * or by choosing it on the selection screen, and taken out by Delete. The screen's choices hold
 * the client weakly, so they do not keep it alive.
 */
#include "platform/game_services/GameServicesClient.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "platform/game_services/SavedGameSelection.h"

namespace dustline {
namespace {

constexpr std::string_view kFolder = "saved_games";
constexpr std::string_view kPlayerName = "Player";

// The name becomes part of a file path, so separators, spaces and non-ASCII bytes are refused, and
// so is a leading dot: "a.b" passes, ".." does not. The length may be 1 to 100 bytes.
bool ValidName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

}  // namespace

std::shared_ptr<GameServicesClient> GameServicesClient::Activate(Config config) {
    // The constructor is private, which rules out make_shared. The client has to be owned by a
    // shared_ptr, because the selection screen's choices rely on weak_from_this.
    return std::shared_ptr<GameServicesClient>(new GameServicesClient(config));
}

void GameServicesClient::Authenticate(const std::function<void(bool)>& done) {
    authenticated_ = true;
    done(true);
}

std::string GameServicesClient::LocalUserName() const { return authenticated_ ? std::string(kPlayerName) : ""; }

std::string GameServicesClient::Folder() const { return fmt::format("{}/{}", Application::DataFolder(), kFolder); }

GameServicesClient::Status GameServicesClient::Check(const std::string& name) const {
    // Tested before the name, so a caller who is not signed in gets NotAuthorized even for a
    // malformed name.
    if (!authenticated_ || !config_.savedGames) return Status::NotAuthorized;
    if (!ValidName(name)) {
        Log::Warning("game services: \"{}\" is not a name for a saved game", name);
        return Status::BadName;
    }
    return Status::Success;
}

// Only the .json file counts: a .bin without one is no game. A description that cannot be read or
// parsed still gives a game, with zero times, so that it can be listed, opened or deleted.
std::optional<GameServicesClient::SavedGame> GameServicesClient::Find(const std::string& name) const {
    std::string path = fmt::format("{}/{}.json", Folder(), name);
    if (!Files::Exists(path)) return std::nullopt;
    try {
        Json json = Json::Parse(Files::Read(path));
        // A time that is missing or not a number becomes 0, which sorts the game last in Newest.
        return SavedGame{name, json["description"].TextOr(""),
                         json["lastModified"].IsNumber() ? json["lastModified"].AsDouble() : 0,
                         json["playedTime"].IsNumber() ? json["playedTime"].AsDouble() : 0};
    } catch (const std::exception& error) {
        Log::Warning("game services: {} is unreadable ({}); the game is listed without its description", path,
                     error.what());
        return SavedGame{name, {}, 0, 0};
    }
}

// Does not catch what the file calls throw; both callers do, and answer InternalError.
void GameServicesClient::Store(const SavedGame& game) const {
    Files::CreateFolders(Folder());
    Json json = Json::Object(
        {{"description", game.description}, {"lastModified", game.lastModified}, {"playedTime", game.playedTime}});
    Files::Replace(fmt::format("{}/{}.json", Folder(), game.name), json.Pretty());
}

void GameServicesClient::FetchAllSavedGames(DataSource,
                                            const std::function<void(Status, std::vector<SavedGame>)>& done) {
    if (!authenticated_ || !config_.savedGames) return done(Status::NotAuthorized, {});
    std::vector<SavedGame> games;
    for (const std::string& file : Files::List(Folder())) {
        if (file.size() <= 5 || !file.ends_with(".json")) continue;
        // Cuts off the five characters of ".json": "snapshot_1.json" gives "snapshot_1". A file
        // named just ".json" was passed over above, as it would leave an empty name.
        std::string name = file.substr(0, file.size() - 5);
        // A stray file whose name Check would refuse is not listed, since no other call could use
        // it.
        if (!ValidName(name)) continue;
        if (std::optional<SavedGame> game = Find(name)) games.push_back(std::move(*game));
    }
    done(Status::Success, std::move(games));
}

void GameServicesClient::OpenWithAutomaticConflictResolution(const std::string& name, DataSource, ConflictResolution,
                                                             const std::function<void(Status, SavedGame)>& done) {
    if (Status status = Check(name); status != Status::Success) return done(status, {name});
    std::optional<SavedGame> game = Find(name);
    try {
        if (!game) {
            // A new game carries the present time, so it comes up among the newest although
            // nothing has been committed to it.
            game = SavedGame{name, {}, Time::UnixNow(), 0};
            // Goes before the bytes because Store also creates the folder, which may not exist at
            // the first save.
            Store(*game);
            Files::Replace(fmt::format("{}/{}.bin", Folder(), name), "");
        }
    } catch (const std::exception& error) {
        Log::Warning("game services: {}", error.what());
        return done(Status::InternalError, {name});
    }
    // Reached only once the files are in place, so a failed creation leaves the name closed to
    // CommitUpdate.
    opened_.insert(name);
    done(Status::Success, *game);
}

// The game need not have been opened. One that was just created answers Success with no bytes,
// while NotFound means that its .bin file is absent.
void GameServicesClient::ReadBinaryData(const SavedGame& game, const std::function<void(Status, std::string)>& done) {
    if (Status status = Check(game.name); status != Status::Success) return done(status, {});
    std::string path = fmt::format("{}/{}.bin", Folder(), game.name);
    if (!Files::Exists(path)) return done(Status::NotFound, {});
    std::string bytes;
    try {
        bytes = Files::Read(path);
    } catch (const std::exception& error) {
        Log::Warning("game services: {}", error.what());
        return done(Status::InternalError, {});
    }
    done(Status::Success, std::move(bytes));
}

void GameServicesClient::CommitUpdate(const SavedGame& game, const MetadataUpdate& update, const std::string& bytes,
                                      const std::function<void(Status, SavedGame)>& done) {
    if (Status status = Check(game.name); status != Status::Success) return done(status, game);
    // Starts from the description on disk and takes only the name from the caller's copy, so an
    // outdated copy cannot bring back old metadata. Fields left empty in the update keep their
    // stored values.
    std::optional<SavedGame> stored = Find(game.name);
    if (!opened_.contains(game.name) || !stored) return done(Status::NotFound, game);
    if (update.description) stored->description = *update.description;
    if (update.playedTime) stored->playedTime = *update.playedTime;
    stored->lastModified = Time::UnixNow();
    try {
        // The bytes go first: if writing them fails, the stored description and time stay as they
        // were.
        Files::Replace(fmt::format("{}/{}.bin", Folder(), game.name), bytes);
        Store(*stored);
    } catch (const std::exception& error) {
        Log::Warning("game services: {}", error.what());
        return done(Status::InternalError, game);
    }
    done(Status::Success, *stored);
}

void GameServicesClient::Delete(const SavedGame& game) {
    if (Check(game.name) != Status::Success) return;
    // The description goes last, so a game whose deletion is cut short is still listed and can be
    // deleted again. A file that is already absent is passed over.
    for (std::string_view extension : {".bin", ".json"}) {
        std::string path = fmt::format("{}/{}{}", Folder(), game.name, extension);
        if (Files::Exists(path) && std::remove(path.c_str()) != 0) Log::Warning("game services: {} stays", path);
    }
    // A game made later under the same name has to be opened again before it can be committed.
    opened_.erase(game.name);
}

std::vector<GameServicesClient::SavedGame> GameServicesClient::Newest(int count) {
    std::vector<SavedGame> games;
    // The answer arrives before the call returns, so capturing the local list by reference works
    // and it is filled before the sort. Without authorization it stays empty.
    FetchAllSavedGames(DataSource::CacheOrNetwork, [&](Status, std::vector<SavedGame> all) { games = std::move(all); });
    std::stable_sort(games.begin(), games.end(),
                     [](const SavedGame& a, const SavedGame& b) { return a.lastModified > b.lastModified; });
    // The count is raised to 0 before the conversion, as a negative one would turn into a huge
    // unsigned number. Of five games, a count of 3 keeps three and -1 keeps none.
    if (games.size() > std::size_t(std::max(count, 0))) games.resize(std::size_t(std::max(count, 0)));
    return games;
}

// Numbers freed by deletion are used again: with snapshot_1 and snapshot_3 present, the result is
// snapshot_2. A game with an unreadable description still holds its name.
std::string GameServicesClient::FreeName() const {
    for (int n = 1;; ++n) {
        std::string name = fmt::format("snapshot_{}", n);
        if (!Find(name)) return name;
    }
}

GameServicesClient::~GameServicesClient() { CloseSelection(); }

// Clearing the reference makes a repeated call do nothing; the destructor, a finished choice and a
// new selection all come through here.
void GameServicesClient::CloseSelection() {
    if (selection_) Destroy(selection_);
    selection_ = nullptr;
}

void GameServicesClient::ShowSelectSavedGameUI(const std::string& title, int maxDisplayed, bool allowCreate,
                                               bool allowDelete, std::function<void(SelectStatus, SavedGame)> done) {
    if (!authenticated_ || !config_.savedGames) return done(SelectStatus::NotAuthorized, {});
    if (selection_) {
        // The screen that is up answers first, as closed.
        if (Ref<SavedGameSelectionScreen> up = selection_->Get<SavedGameSelectionScreen>()) up->Close();
        // Covers an object that had no screen component to answer; after an ordinary Close the
        // reference is already empty.
        CloseSelection();
    }
    SceneObject& object = Instantiate(*Assets::Load<Template>(SavedGameSelectionScreen::kTemplate));
    object.SetName("SavedGameSelection");
    selection_ = &object;
    const Ref<SavedGameSelectionScreen> screen = object.Get<SavedGameSelectionScreen>();
    if (!screen) throw Error("{} has no saved-game selection screen", SavedGameSelectionScreen::kTemplate);

    // Each choice answers once; the screen goes with it.
    auto answer = std::make_shared<std::function<void(SelectStatus, SavedGame)>>(std::move(done));
    // The screen stores the choices, so a shared pointer in them would keep the client alive for
    // as long as the screen is up.
    const std::weak_ptr<GameServicesClient> weak = weak_from_this();
    // Copies of this lambda sit in several choices and share one answer, so emptying it through
    // one silences them all.
    const auto finish = [weak, answer](SelectStatus status, SavedGame game) {
        const std::shared_ptr<GameServicesClient> self = weak.lock();
        if (!self || !*answer) return;
        // The callback is taken out before anything else runs, so a second choice finds it empty.
        // It is called last, with the game opened and the screen taken down, and may therefore
        // commit or open another selection straight away.
        auto call = std::move(*answer);
        *answer = nullptr;
        if (status == SelectStatus::Selected) self->opened_.insert(game.name);
        self->CloseSelection();
        call(status, std::move(game));
    };
    SavedGameSelectionScreen::Choices choices;
    choices.pick = [weak, finish](const std::string& name) {
        const std::shared_ptr<GameServicesClient> self = weak.lock();
        if (!self) return;
        // A game that has vanished since it was listed gives no answer, and the screen stays up.
        if (std::optional<SavedGame> game = self->Find(name)) finish(SelectStatus::Selected, std::move(*game));
    };
    // Deleting does not go through finish: the screen stays, and its list is read from disk again,
    // which lets an older game move up into the freed place.
    choices.remove = [weak, maxDisplayed, screen](const std::string& name) {
        const std::shared_ptr<GameServicesClient> self = weak.lock();
        if (!self) return;
        if (std::optional<SavedGame> game = self->Find(name)) self->Delete(*game);
        if (screen) screen->List(self->Newest(maxDisplayed));
    };
    choices.create = [weak, finish]() {
        const std::shared_ptr<GameServicesClient> self = weak.lock();
        if (!self) return;
        // Opening answers before it returns, so the reference captures are still valid when used.
        // If creation fails, the screen stays up and the player can choose again.
        self->OpenWithAutomaticConflictResolution(self->FreeName(), DataSource::CacheOrNetwork,
                                                  ConflictResolution::LongestPlaytime,
                                                  [&](Status status, SavedGame game) {
                                                      if (status == Status::Success)
                                                          finish(SelectStatus::Selected, std::move(game));
                                                  });
    };
    choices.close = [finish]() { finish(SelectStatus::Closed, {}); };
    // Show comes before List because the rows take their delete permission from what Show stores.
    screen->Show(title, allowCreate, allowDelete, std::move(choices));
    screen->List(Newest(maxDisplayed));
}

}  // namespace dustline
