#pragma once

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/storage/ObjectStream.h"
#include "frame/player/PlayerModel.h"
#include "services/back_end/AbstractBackEndService.h"

/// The game-services client's saved games as they lie in the data folder, for tests of the back end over them.
namespace dustline::SavedGames {

inline std::string Folder() { return Application::DataFolder() + "/saved_games"; }

/// A saved game written as the client keeps it: a fresh record with that balance.
inline void Put(const std::string& name, double lastModified, int coin) {
    PlayerModel record;
    record.Reset();
    record.SetCoin(coin);
    Files::CreateFolders(Folder());
    Files::Replace(Folder() + "/" + name + ".bin", AbstractBackEndService::ToByteArray(record));
    Files::Replace(Folder() + "/" + name + ".json", Json::Object({{"lastModified", lastModified}}).Dump());
}

/// The balance that a saved game holds.
inline int CoinIn(const std::string& name) {
    const std::string bytes = Files::Read(Folder() + "/" + name + ".bin");
    return PlayerModel::FromGraph(ObjectStream::Read(bytes, PlayerModel::Classes()))->Coin();
}

}  // namespace dustline::SavedGames
