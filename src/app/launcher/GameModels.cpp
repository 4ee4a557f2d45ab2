/*
 * Takes a snapshot of the game's models as JSON. GameReport looks up each model by its interface
 * in the main context and passes what it finds to small converters, which copy fields under their
 * own spelling, since scripts reach them by path. A missing model is no error: its part of the
 * report stays null.
 */
#include "app/launcher/GameModels.h"

#include "engine/core/Enums.h"
#include "engine/vehicle/VehicleController.h"
#include "frame/level/ILevelModel.h"
#include "frame/player/IPlayerModel.h"
#include "frame/player/LevelResultVo.h"
#include "frame/player/VehicleStateVo.h"
#include "frame/run/IGameModel.h"
#include "frame/screen/IScreenModel.h"
#include "frame/vehicle/IVehicleModel.h"

namespace dustline {
namespace {

template <class E>
Json Name(E value) {
    // EnumName gives an empty name for a value it does not know; the number is written then, so
    // that the value still shows.
    const std::string_view name = EnumName(value);
    return name.empty() ? Json(static_cast<int>(value)) : Json(name);
}

Json Result(const LevelResultVo& result) {
    return Json::Object({{"Index", result.Index},
                         {"StarCount", result.StarCount},
                         {"ElapsedTime", result.ElapsedTime},
                         {"CollectedCoin", result.CollectedCoin},
                         {"TotalCoin", result.TotalCoin},
                         {"RewardedCoin", result.RewardedCoin},
                         {"BonusCoin", result.BonusCoin}});
}

Json Settings(const SettingsVo& settings) {
    // Quality is written as a number, while the control type and camera mode go by name. A
    // language that is not set becomes null.
    return Json::Object({{"Volume", settings.Volume},
                         {"Music", settings.Music},
                         {"Quality", static_cast<int>(settings.Quality)},
                         {"ShowRateUs", settings.ShowRateUs},
                         {"ControlTypeSelected", settings.ControlTypeSelected},
                         {"ControllerType", Name(settings.ControllerType)},
                         {"CameraMode", Name(settings.CameraMode)},
                         {"Language", settings.Language ? Json(*settings.Language) : Json()}});
}

Json Vehicle(const VehicleStateVo& car) {
    Json upgrades = Json::Object();
    // An absent upgrade table ends up as null, which differs from a table without entries, written
    // as an empty object. The odd spelling of the key is the one that a script path has to use.
    if (car.Updrages) {
        for (const auto& [type, level] : *car.Updrages) upgrades.Set(EnumName(type), level);
    }
    return Json::Object({{"Id", car.Id},
                         {"Color", car.Color ? Json(*car.Color) : Json()},
                         {"Updrages", car.Updrages ? upgrades : Json()}});
}

Json Player(const IPlayerModel& player) {
    Json results = Json::Array();
    // A missing result is pushed as null, not skipped, so that places in the array match places in
    // the model: `player.Results.0` is the first entry even if later ones are empty.
    for (const auto& result : player.Results()) results.Push(result ? Result(*result) : Json());
    Json vehicles = Json::Array();
    // The map becomes an array in the map's own order and its keys are dropped; a car is told by
    // its `Id`, and an empty entry is just null.
    for (const auto& [id, car] : player.VehicleMap()) vehicles.Push(car ? Vehicle(*car) : Json());
    return Json::Object({{"Coin", player.Coin()},
                         {"LastLevelIndex", player.LastLevelIndex()},
                         {"SelectedCarId", player.SelectedCarId()},
                         {"Results", results},
                         {"VehicleMap", vehicles},
                         {"Settings", player.Settings() ? Settings(*player.Settings()) : Json()}});
}

}  // namespace

Json GameReport() {
    // All five keys exist from the start, so a part that is not filled in below reads as null.
    Json report =
        Json::Object({{"screen", Json()}, {"level", Json()}, {"player", Json()}, {"run", Json()}, {"car", Json()}});
    if (const IScreenModel* screens = MainModel<IScreenModel>(); screens && screens->Current() != GameElement::None)
        report.Set("screen", Name(screens->Current()));
    const ILevelModel* levels = MainModel<ILevelModel>();
    const bool inLevel = levels && levels->GetLevelView();
    const IGameModel* run = MainModel<IGameModel>();
    // The level of the run; the level model moves on to the next one at a finish.
    if (inLevel) {
        // If the last result has index 3 and the level model already stands at 4, this reports 3.
        // Before there is a result, the level model's index counts.
        report.Set("level", run && run->LastResult() ? run->LastResult()->Index : levels->CurrentLevelIndex());
    }
    if (const IPlayerModel* player = MainModel<IPlayerModel>()) report.Set("player", Player(*player));
    // A run is reported only while a level view exists, even if the run model is already bound.
    if (run && inLevel) {
        report.Set("run", Json::Object({{"State", Name(run->State())},
                                        {"CurrentTime", run->CurrentTime()},
                                        {"CollectedCoin", run->LastResult() ? run->LastResult()->CollectedCoin : 0},
                                        {"FailType", Name(run->GetFailType())}}));
    }
    if (const IVehicleModel* vehicles = MainModel<IVehicleModel>()) {
        if (const Ref<SceneObject> car = vehicles->Vehicle()) {
            const Ref<VehicleController> controller = car->Get<VehicleController>();
            // A car without a controller still gives its position, with a speed of 0.
            report.Set("car", Json::Object({{"position", car->GetTransform().Position()},
                                            {"up", car->GetTransform().Up()},
                                            {"speed", controller ? controller->Speed() : 0.0f}}));
        }
    }
    return report;
}

}  // namespace dustline
