/*
 * Turns the save into the state of the running game and then asks for the garage. Initialise
 * fetches the save and lets Restore copy it into the player model; the later steps take settings,
 * level and cars from the player model, so they work on the checked values and not on the raw
 * save. Restore therefore has to run before them. An exception from any of these steps surfaces in
 * Execute.
 */
#include <algorithm>

#include "engine/core/Enums.h"
#include "engine/core/Log.h"
#include "engine/localisation/Localisation.h"
#include "engine/render/Quality.h"
#include "engine/scene/Scenes.h"
#include "frame/events/GameEvent.h"
#include "frame/player/PlayerModel.h"
#include "frame/startup/StartupCommands.h"
#include "services/ads/AdService.h"

namespace dustline {
namespace {

/// The saved settings, with what they lack or hold out of range taken from `fallback`.
std::shared_ptr<SettingsVo> CheckedSettings(const std::shared_ptr<SettingsVo>& saved, const SettingsVo& fallback) {
    if (!saved) return std::make_shared<SettingsVo>(fallback);
    // A copy, so the corrections below do not write into the save's own object.
    auto settings = std::make_shared<SettingsVo>(*saved);
    if (!IsNamed(settings->ControllerType)) settings->ControllerType = fallback.ControllerType;
    if (!IsNamed(settings->CameraMode)) settings->CameraMode = fallback.CameraMode;
    if (settings->Quality < 0 || settings->Quality >= Quality::kLevels) settings->Quality = fallback.Quality;
    // Can still be empty afterwards, when the fallback names no language either.
    if (!settings->Language) settings->Language = fallback.Language;
    return settings;
}

}  // namespace

void InitMainCommand::Execute() {
    // A restore that cannot be finished ends the start-up, shown, rather than leaving the loading screen up.
    try {
        Initialise();
    } catch (const std::exception& error) {
        ReportStartupFailure(*dispatcher, error.what());
        return;
    }
    // Sent only after Initialise has returned normally, and outside the try, so an error from a
    // listener is not reported here as a failed start.
    Dispatch(GameEvent::Inited);
    Dispatch(GameEvent::LoadGarage);
}

void InitMainCommand::Initialise() {
    Dispatch(GameEvent::CheckCamera);
    ZembrelAds::Ads::SetInstance(std::make_unique<ZembrelAds::AdService>(Scenes::Find("ScreenContainer")));

    const std::unique_ptr<PlayerModel> saved = backEndService->GetData<PlayerModel>();
    Restore(*saved);

    // The player's record and the reward model share one streak.
    rewardModel->SetUserData(saved->RewardData() ? saved->RewardData() : std::make_shared<RewardUserData>());
    playerModel->SetRewardData(rewardModel->UserData());
    // Comes after the sharing above, so the session counts in the player's record too.
    rewardModel->RecordSession();

    const SettingsVo& settings = *playerModel->Settings();
    // A missing or unsupported language matches no entry, and the language in force stays.
    for (const Localisation::SupportedLanguage& language : Localisation::kLanguages) {
        if (settings.Language && language.code == *settings.Language) {
            Localisation::SetLanguage(language.code);
            break;
        }
    }
    Quality::SetLevel(settings.Quality);

    levelModel->SetCurrentLevelIndex(playerModel->LastLevelIndex());
    std::vector<int> owned;
    for (const auto& [id, state] : playerModel->VehicleMap()) owned.push_back(id);
    // The id returned is written back, so the record does not keep a car that the catalogue lacks.
    // With car 7 saved but gone, cars 3 and 5 owned and a catalogue of 1, 3, 5, it becomes 3.
    playerModel->SetSelectedCarId(vehicleModel->SetByIdOrOwned(playerModel->SelectedCarId(), owned));
    vehicleModel->SetCameraMode(settings.CameraMode);
}

void InitMainCommand::Restore(const PlayerModel& saved) {
    // What the record lacks stays as the template left it.
    const SettingsVo fallback = playerModel->Settings() ? *playerModel->Settings() : SettingsVo{};
    playerModel->SetLastLevelIndex(std::max(saved.LastLevelIndex(), 1));
    playerModel->SetCoin(saved.Coin());
    LevelResults results;
    std::copy_if(saved.Results().begin(), saved.Results().end(), std::back_inserter(results),
                 [](const auto& result) { return result != nullptr; });
    playerModel->SetResults(std::move(results));
    playerModel->SetSettings(CheckedSettings(saved.Settings(), fallback));
    VehicleStates cars;
    for (const auto& [id, state] : saved.VehicleMap()) {
        if (state) cars.Set(id, state);
    }
    if (cars.Empty()) {
        Log::Warning("The save owns no car; the new player's car stays");
    } else {
        playerModel->SetVehicleMap(std::move(cars));
    }
    playerModel->SetSelectedCarId(saved.SelectedCarId());
}

}  // namespace dustline
