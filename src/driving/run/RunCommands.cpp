/*
 * Carries out the steps of a run: start, retry, pause, resume, failure, continue, camera change
 * and success. The commands keep no state of their own and meet through the injected models, above
 * all the game state, the run clock and the checkpoint's marker. StartLevelCommand leads to
 * RetryCommand, which places the car and resets the run; a failure or success then settles it,
 * saves and picks the next screen. The marker decides where a run begins and whether a continue is
 * offered, so whoever uses it up must also remove it.
 */
#include "driving/run/RunCommands.h"

#include <optional>

#include "driving/camera/SuccessCameraController.h"
#include "driving/camera/VehicleCameraController.h"
#include "driving/level/LevelTriggers.h"
#include "driving/run/FailData.h"
#include "driving/run/VehicleExplosion.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "engine/vehicle/VehicleAudio.h"
#include "engine/vehicle/VehicleController.h"
#include "frame/config/GameConfig.h"
#include "frame/player/LevelResultVo.h"
#include "frame/player/SettingsVo.h"
#include "frame/player/VehicleStateVo.h"

namespace dustline {
namespace {

// SuccessCommand stops raising the player's last level here.
constexpr int kLastLevel = 100;

int LevelId(const ILevelModel& levelModel) { return levelModel.CurrentLevel() ? levelModel.CurrentLevel()->Id : 0; }
int CarId(const IVehicleModel& vehicleModel) {
    return vehicleModel.CurrentVehicle() ? vehicleModel.CurrentVehicle()->Id : 0;
}
const char* ControllerName(const IPlayerModel& playerModel) {
    return ControlTypeName(playerModel.Settings() ? playerModel.Settings()->ControllerType : ControlType::A);
}

Ref<SceneObject> MainCameraObject() { return Scenes::FindWithTag("MainCamera"); }

}  // namespace

const char* ControlTypeName(ControlType type) {
    switch (type) {
        case ControlType::A: return "A";
        case ControlType::B: return "B";
        case ControlType::C: return "C";
        case ControlType::D: return "D";
    }
    // Reached only by a value outside the enumerators.
    return "A";
}

// Clearing the model's reference matters as much as destroying the object: RetryCommand and
// FailedCommand take a marker in the model to mean that a checkpoint was reached. Does no harm
// when there is none.
void DestroyCheckPointMarker(IGameModel& gameModel) {
    if (Ref<Transform> marker = gameModel.LastCheckPoint()) DestroyNow(Ref<SceneObject>(marker->Owner()));
    gameModel.SetLastCheckPoint(nullptr);
}

void StartLevelCommand::Execute() {
    // Environment and car load separately, so the command may be fired after either one; it goes
    // on only when both are there.
    if (!sceneModel->EnvironmentLoaded() || !sceneModel->CarLoaded()) return;
    Ref<SceneObject> car = vehicleModel->Vehicle();
    if (!car) {
        Dispatch(ScreenEvent::ChangeScreen, GameElement::LevelScreen);
        return;
    }
    if (Ref<VehicleController> controller = car->Get<VehicleController>()) controller->SetEnabled(true);
    Dispatch(GameEvent::Retry);
}

// Puts the car at the checkpoint's marker if there is one, else at the level's start, then resets
// the run and opens the HUD.
void RetryCommand::Execute() {
    Ref<Transform> marker = gameModel->LastCheckPoint();
    const bool fromCheckPoint = static_cast<bool>(marker);
    // The record and the position are copied out because the marker that holds them is destroyed
    // below, before Restore needs them.
    std::optional<CheckPointRun> record;
    const Vec3 markerAt = marker ? marker->Position() : Vec3(0);
    if (marker) {
        vehicleModel->ResetPositions(marker);
        if (Ref<CheckPointRecord> kept = marker->Owner().Get<CheckPointRecord>()) {
            record = kept->run;
        }
        DestroyNow(Ref<SceneObject>(marker->Owner()));
    } else {
        Ref<SceneObject> start = Scenes::Find("StartPoint");
        if (!start) throw Error("The level has no StartPoint");
        vehicleModel->ResetPositions(start->GetTransform());
    }
    const int carId = CarId(*vehicleModel);
    if (std::shared_ptr<VehicleStateVo> owned = playerModel->GetVehicleById(carId)) {
        vehicleModel->SetUpgrades(*owned);
    } else {
        // A car that the player does not own runs with default upgrades, so none stay on from the
        // car before.
        vehicleModel->SetUpgrades(VehicleStateVo{});
    }
    vehicleModel->SetCamera(vehicleModel->CameraMode());
    vehicleModel->Enable();
    // Must come before the checkpoint branch below, which puts the run's coins and clock back on
    // top of the reset values.
    gameModel->Reset(levelModel->CurrentLevelIndex());

    const int levelId = LevelId(*levelModel);
    // With a last level of 7, level 5 is logged as "Replay" and level 7 as "FirstTime".
    logger->LevelStart(levelId, levelId < playerModel->LastLevelIndex() ? "Replay" : "FirstTime", carId,
                       ControllerName(*playerModel));

    // A retry may come from the pause screen, where PauseCommand stopped time.
    Time::SetScale(1);
    if (fromCheckPoint) {
        // A continue that reloaded the level goes on as a paid one does: with the run's coins, the clock at the
        // checkpoint's time and running, since the car starts beyond the start line, and the HUD counting down
        // before the car may go.
        if (record) record->Restore(*gameModel, markerAt);
        gameModel->SetCurrentTime(gameModel->CheckPointTime());
        gameModel->SetCurrentTimeScale(1);
        // Not Playing yet, so FailedCommand ignores any failure during the countdown.
        gameModel->SetState(GameState::Completed);
    } else {
        gameModel->SetCurrentTimeScale(0);
    }
    screenModel->SetShowSuccessAd(true);
    screenModel->SetHUDCounter(fromCheckPoint);
    Dispatch(ScreenEvent::ChangeScreen, GameElement::HudScreen);
}

void PauseCommand::Execute() {
    if (Ref<SceneObject> car = vehicleModel->Vehicle()) {
        if (Ref<VehicleAudio> audio = car->Get<VehicleAudio>()) audio->SetEnabled(false);
    }
    gameModel->SetState(GameState::Pause);
    Time::SetScale(0);
    Dispatch(ScreenEvent::ChangeScreen, GameElement::PauseScreen);
    Dispatch(GameEvent::SaveGame);
}

void ResumeCommand::Execute() {
    // RetryCommand or CheckPointCommand may have left the counter on; a plain resume goes without
    // it.
    screenModel->SetHUDCounter(false);
    Dispatch(ScreenEvent::ChangeScreen, GameElement::HudScreen);
}

void FailedCommand::Execute() {
    // Only the first failure of a run counts: the state becomes Completed below, so a second event
    // ends here and neither raises the fail count nor logs again.
    if (gameModel->State() != GameState::Playing) return;
    const FailData& data = event.Data<FailData>();
    vehicleModel->Disable();
    playerModel->SetFailCount(playerModel->FailCount() + 1);
    gameModel->SetFailType(data.FailT);

    const int levelId = LevelId(*levelModel);
    const int carId = CarId(*vehicleModel);
    // Indexed by the enumerator's value, so the names must keep the order of FailType, and a new
    // type needs a name here.
    static constexpr const char* kReasons[] = {"Stuck", "Fuel", "Exploded"};
    const int collected = gameModel->LastResult() ? gameModel->LastResult()->CollectedCoin : 0;
    const int target = levelModel->CurrentLevel() ? levelModel->CurrentLevel()->CollectableCoinCount : 0;
    logger->HeatmapEvent(levelId, carId, FormatVector(data.FailPosition), gameModel->CurrentTime());
    logger->LevelFail(levelId, kReasons[static_cast<int>(data.FailT)], carId, gameModel->CurrentTime(), target,
                      collected, ControllerName(*playerModel));
    gameModel->SetState(GameState::Completed);

    GameElement screen = GameElement::FailScreen;
    // Running out of fuel never offers a continue, since the car would stand at the checkpoint
    // just as empty. For other failures the panel needs both a marker and a network; otherwise the
    // fail screen stays.
    if (gameModel->LastCheckPoint() && data.FailT != FailType::Fuel) {
        if (levelModel->CurrentLevel() && levelModel->CurrentLevel()->CheckPointCount != 0) {
            gameModel->SetCheckPointPrice(GameConfig::Get().CheckPointPrice);
        }
        if (Application::NetworkReachable()) screen = GameElement::ContinuePanel;
    }
    Dispatch(ScreenEvent::ChangeScreen, screen);
    Dispatch(GameEvent::SaveGame);
}

// Continues a failed run in the loaded level, without a reload: camera and car go to the marker,
// then the marker is used up. Each path runs through to Release(), which pairs with Retain(); an
// early return would skip it.
void CheckPointCommand::Execute() {
    Retain();
    Ref<Transform> marker = gameModel->LastCheckPoint();
    Ref<SceneObject> camera = MainCameraObject();
    if (camera) {
        // The finish camera must be off before the follow camera is turned on, or both would steer
        // the same object.
        if (Ref<SuccessCameraController> finish = camera->Get<SuccessCameraController>()) finish->SetEnabled(false);
    }
    if (marker) {
        const Vec3 at = marker->Position();
        if (camera) {
            if (Ref<VehicleCameraController> rig = camera->Get<VehicleCameraController>()) {
                // Ten units behind the marker and ten above: a marker at (0, 0, 50) with forward
                // (0, 0, 1) puts the camera at (0, 10, 40).
                camera->GetTransform().SetPosition(at - marker->Forward() * 10.0f + Vec3(0, 10, 0));
                camera->GetTransform().LookAt(at);
                rig->SetEnabled(true);
            }
        }
        if (Ref<SceneObject> car = vehicleModel->Vehicle()) {
            car->GetTransform().SetPose(at, marker->Rotation());
            if (Ref<VehicleController> controller = car->Get<VehicleController>()) {
                controller->ResetTo(at, marker->EulerAngles());
            }
            if (Ref<VehicleExplosionView> explosion = car->GetInChildren<VehicleExplosionView>(Search::All)) {
                explosion->ResetCar();
            }
        }
    }
    screenModel->SetHUDCounter(true);
    Dispatch(ScreenEvent::ChangeScreen, GameElement::HudScreen);
    // Only after the car and camera have been placed from it. With the marker gone, a further
    // failure brings the fail screen unless a new marker has been set.
    DestroyCheckPointMarker(*gameModel);
    gameModel->SetCurrentTime(gameModel->CheckPointTime());
    Release();
}

void ChangeCameraCommand::Execute() {
    const Enum::CameraMode current = vehicleModel->CameraMode();
    // Steps to the next mode by value and wraps from Top to Follow, so Top must stay the last mode
    // and the values must have no gaps.
    const Enum::CameraMode next = current == Enum::CameraMode::Top
                                      ? Enum::CameraMode::Follow
                                      : static_cast<Enum::CameraMode>(static_cast<int>(current) + 1);
    vehicleModel->SetCameraMode(next);
    vehicleModel->SetCamera(next);
    if (playerModel->Settings()) playerModel->Settings()->CameraMode = next;
}

// Rates the run, works out what it pays against the stored result, then records, pays and saves.
// `r` is the model's own result, so the success screen can read the amounts set here.
void SuccessCommand::Execute() {
    const std::shared_ptr<LevelResultVo>& run = gameModel->LastResult();
    const std::shared_ptr<LevelVo>& level = levelModel->CurrentLevel();
    if (!run || !level) throw Error("A run finished without a result or a level");
    LevelResultVo& r = *run;
    r.ElapsedTime = gameModel->CurrentTime();
    // Both limits are strict: with a best time of 40 and a good time of 60, 39.9 gives three
    // stars, 40 gives two and 60 gives one.
    r.StarCount = r.ElapsedTime < level->BestTime ? 3 : r.ElapsedTime < level->GoodTime ? 2 : 1;
    r.RewardedCoin = level->SuccessCoinCount;
    if (r.CollectedCoin == level->CollectableCoinCount) r.BonusCoin = level->PerfectBonusCoinCount;

    LevelResults& results = playerModel->Results();
    // Index counts from 1, so level 1 is slot 0. The signed 64-bit type lets index 0 become -1,
    // which the range test turns away.
    const std::int64_t slot = std::int64_t(r.Index) - 1;
    std::shared_ptr<LevelResultVo> stored;
    if (!results.empty() && slot >= 0 && slot < std::int64_t(results.size())) stored = results[std::size_t(slot)];
    int paidBonus = 0;  // the bonus that the stored result says was paid before
    if (stored) {
        LevelResultVo& o = *stored;
        // The perfect bonus is paid once per level. If it was paid before, this run gets none; if
        // not, the stored result is marked now, since this run's bonus is paid below.
        if (o.BonusCoin != 0) {
            paidBonus = o.BonusCoin;
            r.BonusCoin = 0;
        } else {
            o.BonusCoin = r.BonusCoin;
        }
        // Fewer stars than before earn no reward, equal stars below three earn it again. Three
        // stars earn it only with a faster time: against a stored 35 s, 34 s pays and 36 s does
        // not. The stored star count is left alone, as the comparison further down needs it.
        if (r.StarCount < o.StarCount) r.RewardedCoin = 0;
        if (r.StarCount == 3) {
            if (o.ElapsedTime > r.ElapsedTime) {
                r.RewardedCoin = level->SuccessCoinCount;
                o.ElapsedTime = r.ElapsedTime;
            } else {
                r.RewardedCoin = 0;
            }
        }
    } else {
        levelModel->SetUnlockLevel(true);
    }

    if (Ref<SceneObject> camera = MainCameraObject()) {
        if (Ref<CapsuleCollider> capsule = camera->Get<CapsuleCollider>()) capsule->SetEnabled(false);
    }
    // A nonzero `paidBonus` also means that `stored` is set, so it can be read here. Example: two
    // stars and a paid bonus of 50 stored, three stars now.
    if (paidBonus != 0 && r.StarCount > stored->StarCount) {
        // The better result takes the stored one's place but keeps its mark of a paid bonus; the run itself shows
        // and pays none.
        auto kept = std::make_shared<LevelResultVo>(r);
        kept->BonusCoin = paidBonus;
        playerModel->AddResult(std::move(kept));
    } else {
        playerModel->AddResult(run);
    }
    playerModel->CashIn(r.GetTotalCoin());
    // Only finishing the furthest level moves progress on: with a last level of 7, finishing 7
    // makes it 8 and replaying 5 changes nothing.
    if (playerModel->LastLevelIndex() == levelModel->CurrentLevelIndex() &&
        playerModel->LastLevelIndex() != kLastLevel) {
        playerModel->SetLastLevelIndex(playerModel->LastLevelIndex() + 1);
    }
    logger->LevelSuccess(level->Id, CarId(*vehicleModel), level->GoodTime, level->CollectableCoinCount, r.CollectedCoin,
                         ControllerName(*playerModel));
    playerModel->SetFailCount(0);
    gameModel->SetIsCheckPointUsed(false);
    gameModel->SetAdvicedOnce(false);
    // Otherwise the next run would begin at this run's checkpoint.
    DestroyCheckPointMarker(*gameModel);
    Dispatch(ScreenEvent::ChangeScreen, GameElement::SuccessScreen);
    Dispatch(GameEvent::SaveGame);
}

void ChangeColorCommand::Execute() {
    const Ref<SceneObject> car = vehicleModel->Vehicle();
    // No car gives no renderer, so the one test below covers both; it also keeps front() from
    // being called on an empty list.
    const Ref<MeshRenderer> renderer = car ? car->GetInChildren<MeshRenderer>() : nullptr;
    if (!renderer || renderer->materials.empty()) {
        Log::Info("Renderer null on ChangeColorCommand!");
        return;
    }
    if (!renderer->materials.front() || !renderer->materials.front()->GetTexture("_MainTex"))
        Log::Info("Texture null on ChangeColorCommand!");
}

}  // namespace dustline
