#include <fmt/core.h>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "frame/config/GameConfig.h"
#include "frame/player/VehicleStateVo.h"
#include "frame/startup/StartupCommands.h"

namespace dustline {
namespace {

constexpr int kSideKeys = 100;  // kept copies of replaced saves; the last is reused after that

/// A key for the save that the old one replaces, which keeps any copy made before.
std::string FreeReplacedKey(const std::string& key) {
    std::string side = key + ".replaced";
    for (int n = 2; n <= kSideKeys && Preferences::HasKey(side); ++n) side = fmt::format("{}.replaced-{}", key, n);
    return side;
}

}  // namespace

void AuthCommand::Execute() {
    playerModel->SetLastLevelIndex(1);
    playerModel->SetCoin(GameConfig::Get().InitCoinAmount);  // read now, so a remote value that has arrived counts
    playerModel->AddVehicle(std::make_shared<VehicleStateVo>(1));
    backEndService->SetTemplate(*playerModel);
    backEndService->Login();
}

void LoggedInCommand::Execute() {
    if (Preferences::HasKey(kLegacyKey)) {
        const std::string key = backEndService->Filename();
        if (Preferences::HasKey(key)) {
            // The old save wins, but the one that it replaces is kept.
            const std::string side = FreeReplacedKey(key);
            Preferences::SetString(side, Preferences::GetString(key));
            Log::Warning("The save under \"{}\" is replaced by the one under \"{}\"; it is kept under \"{}\"", key,
                         kLegacyKey, side);
        }
        Preferences::SetString(key, Preferences::GetString(kLegacyKey));
        Preferences::DeleteKey(kLegacyKey);
        Preferences::Flush();
        Log::Warning("Player Data key conversion made!!");
    }
    backEndService->LoadData();
}

}  // namespace dustline
