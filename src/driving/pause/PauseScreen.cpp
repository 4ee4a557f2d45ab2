/*
 * Turns clicks on the pause screen into game events. The view sends clicks over its own
 * dispatcher; the mediator's handlers do any logging and model changes first, then send the
 * game-wide event and close the screen last. They share one gate, `interactive_`, which an opening
 * ad shuts and a closing ad or regained focus opens; a click that comes while it is shut is
 * dropped, not kept for later.
 */
#include "driving/pause/PauseScreen.h"

#include "driving/run/RunCommands.h"
#include "engine/core/Time.h"
#include "engine/scene/Members.h"
#include "frame/events/GameEvent.h"
#include "frame/player/LevelResultVo.h"
#include "frame/player/SettingsVo.h"
#include "services/ads/AdService.h"

namespace dustline {
namespace {
const Registered<PauseScreenView> kPauseScreenView;
}

void PauseScreenView::Describe(Members& members) {
    members.Handler("OnResumeClick", &PauseScreenView::OnResumeClick);
    members.Handler("OnRetryClick", &PauseScreenView::OnRetryClick);
    members.Handler("OnSettingsClick", &PauseScreenView::OnSettingsClick);
    members.Handler("OnExtraSettingsClick", &PauseScreenView::OnExtraSettingsClick);
    members.Handler("OnMenuMenuClick", &PauseScreenView::OnMenuMenuClick);
}

void PauseScreenMediator::OnRegister() {
    Listen(view->dispatcher, PauseScreenEvent::Resume, &PauseScreenMediator::OnResume);
    Listen(view->dispatcher, PauseScreenEvent::Retry, &PauseScreenMediator::OnRetry);
    Listen(view->dispatcher, PauseScreenEvent::MainMenu, &PauseScreenMediator::OnMainMenu);
    Listen(view->dispatcher, PauseScreenEvent::Settings, &PauseScreenMediator::OnSettings);
    Listen(AdEvent::AdOpening, &PauseScreenMediator::OnAdOpening);
    Listen(AdEvent::AdClosed, &PauseScreenMediator::OnAdClosed);
    // `showAd_` lets the ad be tried once per mediator, even if OnRegister runs again. The ad
    // listeners are added above, so an AdOpening sent from within ShowInterstitial still shuts the
    // buttons.
    if (!showAd_) {
        showAd_ = true;
        if (ZembrelAds::Ads::IsAMinutePassed()) {
            if (ZembrelAds::AdService* ads = ZembrelAds::Ads::Instance()) ads->ShowInterstitial();
            logger->PauseGameInterstitialSeen(levelModel->CurrentLevelIndex());
        }
    }
}

void PauseScreenMediator::OnFocusChanged(bool focused) {
    // Regained focus opens the buttons even when no AdClosed arrives; losing focus does not shut
    // them.
    if (focused) interactive_ = true;
}

void PauseScreenMediator::Close() {
    // The next screen may have replaced this one already.
    if (view) Destroy(Ref<SceneObject>(view->Owner()));
}

void PauseScreenMediator::OnResume() {
    if (!interactive_) return;
    Dispatch(GameEvent::Resume);
    Close();
}

void PauseScreenMediator::OnRetry() {
    if (!interactive_) return;
    // A missing level, car or result is logged as 0, and missing settings as control type A.
    const std::shared_ptr<LevelVo>& level = levelModel->CurrentLevel();
    const int collected = gameModel->LastResult() ? gameModel->LastResult()->CollectedCoin : 0;
    const char* controls =
        ControlTypeName(playerModel->Settings() ? playerModel->Settings()->ControllerType : ControlType::A);
    logger->LevelRestart(level ? level->Id : 0, vehicleModel->CurrentVehicle() ? vehicleModel->CurrentVehicle()->Id : 0,
                         level ? level->GoodTime : 0, level ? level->CollectableCoinCount : 0, collected, controls);
    gameModel->SetIsCheckPointUsed(false);
    // Must come before LoadLevel: RetryCommand starts from the checkpoint's marker if it still
    // finds one, and a retry begins at the level's start.
    DestroyCheckPointMarker(*gameModel);
    Dispatch(GameEvent::LoadLevel);
    Close();
}

void PauseScreenMediator::OnMainMenu() {
    if (!interactive_) return;
    const std::shared_ptr<LevelVo>& level = levelModel->CurrentLevel();
    const int collected = gameModel->LastResult() ? gameModel->LastResult()->CollectedCoin : 0;
    const char* controls =
        ControlTypeName(playerModel->Settings() ? playerModel->Settings()->ControllerType : ControlType::A);
    logger->LevelQuitMainMenu(
        level ? level->Id : 0, vehicleModel->CurrentVehicle() ? vehicleModel->CurrentVehicle()->Id : 0,
        level ? level->GoodTime : 0, level ? level->CollectableCoinCount : 0, collected, controls);
    // PauseCommand left the scale at 0; without this the garage would open with time standing
    // still.
    Time::SetScale(1);
    Dispatch(GameEvent::LoadGarage);
    Close();
}

void PauseScreenMediator::OnSettings() {
    if (!interactive_) return;
    // The time scale is left alone, so the run stays paused behind the settings.
    Dispatch(ScreenEvent::ChangeScreen, GameElement::SettingsScreen);
    Close();
}

}  // namespace dustline
