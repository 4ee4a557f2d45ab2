/*
 * Turns the panel's three buttons and Escape into one answer code, which the mediator acts on once
 * before it destroys the panel. Rate and Dontask both clear the ShowRateUs setting and ask for a
 * save, while Later leaves the setting alone.
 */
#include "screens/panels/RateUsPanel.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/Members.h"
#include "frame/events/GameEvent.h"
#include "frame/types/GameTypes.h"

namespace dustline {
namespace {

const Registered<RateUsPanelView> kRateUsPanelView;

}  // namespace

void RateUsPanelView::Describe(Members& members) {
    members.Handler("OnRateUsClick", &RateUsPanelView::OnRateUsClick);
    members.Handler("OnLaterClick", &RateUsPanelView::OnLaterClick);
    members.Handler("OnDontAskClick", &RateUsPanelView::OnDontAskClick);
}

void RateUsPanelView::OnUpdate() {
    if (Input::KeyPressed(Key::Escape)) dispatcher.Dispatch(ResultEvent, Later);
}

void RateUsPanelMediator::OnRegister() {
    Listen(view->dispatcher, RateUsPanelView::ResultEvent, &RateUsPanelMediator::OnResult);
    // Set when the panel registers, not when it is answered, so Later counts as advised too.
    screenModel->SetRateUsAdviced(true);
}

void RateUsPanelMediator::OnResult(std::int16_t answer) {
    // A second click or Escape before the panel is gone would otherwise play the sound and report
    // the closing twice.
    if (answered_) return;
    answered_ = true;
    Dispatch(GameEvent::PlayAudio, AudioClipType::Click);
    if (answer == RateUsPanelView::Rate || answer == RateUsPanelView::Dontask) {
        if (answer == RateUsPanelView::Rate) appLogger->LikedOurGameClicked(true);
        playerModel->Settings()->ShowRateUs = false;
        // Comes after the setting has changed, so that the save can include it.
        Dispatch(GameEvent::SaveGame);
        if (answer == RateUsPanelView::Rate)
            Application::OpenUrl(Application::Deployment("storeAppPageUrl") + Application::PackageId());
    }
    Dispatch(ScreenEvent::RateUsClosed);
    Destroy(Ref<SceneObject>(&Owner()));
}

}  // namespace dustline
