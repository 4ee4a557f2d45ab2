/*
 * Carries one rewarded-video request from its event to a single ending. `Execute` keeps the reward
 * type in the game model and asks for the video; a refusal ends the request there, otherwise the
 * `Wait` routine polls the ad service until it has an outcome. The stored type then picks the
 * ending: a level load for a checkpoint, coins or an alert for the rest. `Retain` is matched by
 * one `Release` on either path.
 */
#include "services/rewarded_ad/RewardedAdCommands.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/localisation/Localisation.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "frame/config/GameConfig.h"
#include "frame/events/GameEvent.h"
#include "services/ads/AdService.h"

namespace dustline {

using ZembrelAds::AdResult;

void ShowRewardedAdCommand::Execute() {
    Retain();
    // Stored before the video is asked for, because `Wait` reads the type back from the model at
    // each poll.
    gameModel->SetRewardType(event.Data<RewardType>());
    ZembrelAds::AdService* ads = ZembrelAds::Ads::Instance();
    // Offline, or with no video to show, the request ends at once as a failed load: there is nothing to wait for.
    if (!Application::NetworkReachable() || !ads || !ads->ShowRewarded()) {
        if (gameModel->GetRewardType() == RewardType::Checkpoint) {
            RestartWithoutCheckPoint();
        } else {
            ShowTryLater();
        }
        Release();
        return;
    }
    Run(Wait());
}

Routine ShowRewardedAdCommand::Wait() {
    for (int poll = 1;; ++poll) {
        co_await Seconds(kPollSeconds);
        ZembrelAds::AdService* ads = ZembrelAds::Ads::Instance();
        AdResult result = ads ? ads->GetRewardedResult() : AdResult::FailedToLoad;
        // Poll 300 comes after 300 × 0.4 s = 120 s of game time. An outcome still open then
        // becomes a failed load, which ends the loop in either branch, while a reward or a skip
        // seen on that same poll still counts.
        if (poll >= kMaxPolls && result != AdResult::Rewarded && result != AdResult::Skipped)
            result = AdResult::FailedToLoad;
        if (gameModel->GetRewardType() == RewardType::Checkpoint) {
            if (result == AdResult::Rewarded) {
                Dispatch(GameEvent::LoadLevel);  // the marker stays: the run goes on from it
                break;
            }
            if (result == AdResult::Skipped || result == AdResult::FailedToLoad) {
                RestartWithoutCheckPoint();
                break;
            }
        } else {
            // A skipped video ends the coin request without coins and without an alert.
            if (result == AdResult::Skipped) break;
            if (result == AdResult::Rewarded) {
                GrantCoins();
                break;
            }
            if (result == AdResult::FailedToLoad) {
                ShowTryLater();
                break;
            }
        }
    }
    Release();
}

void ShowRewardedAdCommand::RestartWithoutCheckPoint() {
    // Destroyed before `LoadLevel` goes out, as a marker left standing would have the run go on
    // from it.
    if (Ref<Transform> marker = gameModel->LastCheckPoint()) DestroyNow(Ref<SceneObject>(marker->Owner()));
    gameModel->SetIsCheckPointUsed(false);
    Dispatch(GameEvent::LoadLevel);
}

void ShowRewardedAdCommand::GrantCoins() {
    const int amount = GameConfig::Get().RewardCoinAmount;
    playerModel->CashIn(amount);
    Dispatch(GameEvent::PlayAudio, AudioClipType::CashIn);
    screenModel->ClearCallbacks();
    screenModel->SetDescription(std::to_string(amount));
    applicationLogger->MainMenuRewardedVideoClicked(amount, int(playerModel->Results().size()));
    if (screenModel->LoadLevel()) {
        // The callback holds the dispatcher instead of `this`, because `Wait` releases the command
        // as soon as `GrantCoins` returns, and the player may confirm later.
        Dispatcher* target = &*dispatcher;  // the main context's, which lasts as long as the panel
        screenModel->SetOnConfirm([target] { target->Dispatch(GameEvent::LoadLevel); });
    }
    Dispatch(ScreenEvent::OpenPanel, GameElement::RewardPanel);
    Dispatch(GameEvent::SaveGame);
    Dispatch(ScreenEvent::HideLoader);
}

void ShowRewardedAdCommand::ShowTryLater() {
    screenModel->SetPanelName(PanelName::TryLaterWarning);
    screenModel->SetIcon("infoIcon");
    screenModel->SetTitle(Localisation::Text("TryLaterTitle"));
    screenModel->SetDescription(Localisation::Text("TryLaterDescription"));
    screenModel->SetButtonLabel(Localisation::Text("ConfirmButton"));
    screenModel->ClearCallbacks();
    Dispatch(ScreenEvent::OpenPanel, GameElement::AlertPanel);
}

}  // namespace dustline
