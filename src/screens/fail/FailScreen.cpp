/*
 * Shows why a run ended and leads on to a retry, the garage or the settings. Registering wires the
 * buttons, fills in the icon and title, and turns to adverts last. Activate and Deactivate switch
 * the button listeners and the visible buttons together, and every way out ends in Leave.
 */
#include "screens/fail/FailScreen.h"

#include "engine/assets/Assets.h"
#include "engine/localisation/Localisation.h"
#include "engine/render/Texture.h"
#include "engine/scene/Members.h"
#include "frame/events/GameEvent.h"
#include "frame/level/LevelVo.h"
#include "frame/player/LevelResultVo.h"
#include "frame/player/SettingsVo.h"
#include "frame/vehicle/VehicleVo.h"
#include "screens/results/RunReport.h"
#include "services/ads/AdService.h"

namespace dustline {
namespace {

const Registered<FailScreenView> kFailScreenView;

const char* IconOf(FailType type) {
    switch (type) {
        case FailType::Stuck: return "GUI/Sprites/damagedIcon";
        case FailType::Fuel: return "GUI/Sprites/emptyTankIcon";
        case FailType::Exploded: return "GUI/Sprites/explosionIcon";
    }
    // A value outside the three cases gives null, and the caller then leaves the scene's own icon
    // in place.
    return nullptr;
}

}  // namespace

void FailScreenView::Describe(Members& members) {
    members.Field("Icon", Icon);
    members.Field("TitleLabel", TitleLabel);
    members.Field("Panel", Panel);
    members.Field("buttons", buttons);
    members.Handler("OnRetryClick", &FailScreenView::OnRetryClick);
    members.Handler("OnMenuMenuClick", &FailScreenView::OnMenuMenuClick);
    members.Handler("OnUpgradeClick", &FailScreenView::OnUpgradeClick);
    members.Handler("OnSettingsClick", &FailScreenView::OnSettingsClick);
}

void FailScreenMediator::OnRegister() {
    Activate();
    // Set up before AdviceAndAds runs, or an advert that opens straight away would be missed and
    // the buttons would stay live under it.
    Listen(AdEvent::AdOpening, &FailScreenMediator::Deactivate);
    Listen(AdEvent::AdClosed, &FailScreenMediator::Activate);
    Dispatch(GameEvent::PlayAudio, AudioClipType::Fail);
    const FailType type = gameModel->GetFailType();
    if (const char* icon = IconOf(type); icon && view->Icon) view->Icon->sprite = Assets::TryLoad<Texture>(icon);
    // The text key is the enumerator's name behind a prefix: Fuel looks up FailTypeFuel. Renaming
    // an enumerator therefore needs a matching key in the texts.
    if (view->TitleLabel) view->TitleLabel->SetText(Localisation::Text("FailType" + std::string(EnumName(type))));
    AdviceAndAds();
}

// Covers a removal that did not come through Leave.
void FailScreenMediator::OnRemove() { Deactivate(); }

void FailScreenMediator::Activate() {
    Listen(view->dispatcher, FailScreenEvent::Retry, &FailScreenMediator::OnRetry);
    Listen(view->dispatcher, FailScreenEvent::Upgrade, &FailScreenMediator::OnUpgrade);
    Listen(view->dispatcher, FailScreenEvent::MainMenu, &FailScreenMediator::OnMainMenu);
    Listen(view->dispatcher, FailScreenEvent::Settings, &FailScreenMediator::OnSettings);
    if (view->buttons) view->buttons->SetActive(true);
}

// Mirrors Activate: an event added to one has to be added to the other, or its listener stays on
// during an advert.
void FailScreenMediator::Deactivate() {
    StopListening(view->dispatcher, FailScreenEvent::Retry, &FailScreenMediator::OnRetry);
    StopListening(view->dispatcher, FailScreenEvent::Upgrade, &FailScreenMediator::OnUpgrade);
    StopListening(view->dispatcher, FailScreenEvent::MainMenu, &FailScreenMediator::OnMainMenu);
    StopListening(view->dispatcher, FailScreenEvent::Settings, &FailScreenMediator::OnSettings);
    if (view->buttons) view->buttons->SetActive(false);
}

void FailScreenMediator::AdviceAndAds() {
    if (ZembrelAds::Ads::IsAMinutePassed()) {
        if (ZembrelAds::AdService* ads = ZembrelAds::Ads::Instance()) ads->ShowInterstitial();
        appLogger->FailGameInterstitialSeen(levelModel->CurrentLevelIndex());
        return;
    }
    inHouseAdService->Show();
    Activate();
}

void FailScreenMediator::OnRetry() {
    // Sent before anything is reset, since the report is built from the models and the last result
    // as they stand at the call.
    Report().SendRestart(*appLogger);
    // The marker is destroyed before LoadLevel is sent, so the new attempt finds no checkpoint
    // object from the old one.
    if (const Ref<Transform> marker = gameModel->LastCheckPoint()) DestroyNow(Ref<SceneObject>(&marker->Owner()));
    gameModel->SetIsCheckPointUsed(false);
    Dispatch(GameEvent::LoadLevel);
    Leave();
}

void FailScreenMediator::OnMainMenu() {
    Report().SendQuitToMenu(*appLogger);
    Dispatch(GameEvent::LoadGarage);
    Leave();
}

void FailScreenMediator::OnUpgrade() {
    // Sends the same event as the way to the menu, with ShopType::Upgrade added; unlike that way,
    // it sends no run report.
    Dispatch(GameEvent::LoadGarage, ShopType::Upgrade);
    Leave();
}

void FailScreenMediator::OnSettings() {
    Dispatch(ScreenEvent::ChangeScreen, GameElement::SettingsScreen);
    Leave();
}

RunReport FailScreenMediator::Report() const {
    return RunReport::Of(*levelModel, *vehicleModel, *playerModel, gameModel->LastResult().get());
}

/// Every way out leaves once: a second tap in the same frame finds no listener.
void FailScreenMediator::Leave() {
    Deactivate();
    Destroy(Ref<SceneObject>(&Owner()));
}

}  // namespace dustline
