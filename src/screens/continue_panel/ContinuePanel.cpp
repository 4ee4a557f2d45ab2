/*
 * Runs a timed offer: registering fills in the price and the clock and starts a countdown, and the
 * view's three buttons reach the mediator as dispatcher events. Answer stands between the buttons
 * and their effects, letting one through and stopping the clock. A clock that runs out asks for
 * the fail screen instead.
 */
#include "screens/continue_panel/ContinuePanel.h"

#include <fmt/format.h>

#include "engine/scene/Members.h"
#include "frame/events/GameEvent.h"
#include "frame/types/GameTypes.h"

namespace dustline {
namespace {

const Registered<ContinuePanelView> kContinuePanelView;

}  // namespace

// 75 gives 01:15; minutes are not carried into hours, so 6000 gives 100:00.
std::string FormatCountdown(int seconds) { return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60); }

void ContinuePanelView::Describe(Members& members) {
    members.Field("TimeLabel", TimeLabel);
    members.Field("PriceLabel", PriceLabel);
    members.Field("PayButton", PayButton);
    members.Field("WatchButton", WatchButton);
    members.Handler("OnPayClick", &ContinuePanelView::OnPayClick);
    members.Handler("OnWatchClick", &ContinuePanelView::OnWatchClick);
    members.Handler("OnRetryClick", &ContinuePanelView::OnRetryClick);
}

void ContinuePanelMediator::OnRegister() {
    Listen(view->dispatcher, ContinuePanelEvent::Pay, &ContinuePanelMediator::OnPay);
    Listen(view->dispatcher, ContinuePanelEvent::Retry, &ContinuePanelMediator::OnRetry);
    Listen(view->dispatcher, ContinuePanelEvent::Watch, &ContinuePanelMediator::OnWatch);
    const int price = gameModel->CheckPointPrice();
    if (view->PriceLabel) view->PriceLabel->SetText(std::to_string(price));
    if (view->TimeLabel) view->TimeLabel->SetText(FormatCountdown(time_));
    if (!playerModel->HasCash(price) && view->PayButton) view->PayButton->SetActive(false);
    Run(CountDown());
}

Routine ContinuePanelMediator::CountDown() {
    while (true) {
        co_await Seconds(1);
        // Counts down first and compares after: from 10 the label falls to 00:00, which stays for
        // a second before the next step gives -1 and ends the offer.
        if (--time_ < 0) {
            Dispatch(ScreenEvent::ChangeScreen, GameElement::FailScreen);
            co_return;
        }
        if (view->TimeLabel) view->TimeLabel->SetText(FormatCountdown(time_));
    }
}

bool ContinuePanelMediator::Answer() {
    if (answered_) return false;
    answered_ = true;
    // Without this the countdown could still switch to the fail screen after the player has
    // chosen.
    StopRoutines();
    return true;
}

void ContinuePanelMediator::OnPay() {
    if (!Answer()) return;
    Dispatch(GameEvent::CheckPoint);
    playerModel->CashOut(gameModel->CheckPointPrice());
    Destroy(Ref<SceneObject>(&Owner()));
}

void ContinuePanelMediator::OnWatch() {
    if (!Answer()) return;
    Dispatch(AdEvent::ShowRewardedAd, RewardType::Checkpoint);
    Destroy(Ref<SceneObject>(&Owner()));
}

void ContinuePanelMediator::OnRetry() {
    if (!Answer()) return;
    // The marker and the used flag are cleared before LoadLevel goes out, so whoever handles the
    // load finds neither left from the old attempt.
    if (const Ref<Transform> marker = gameModel->LastCheckPoint()) DestroyNow(Ref<SceneObject>(&marker->Owner()));
    gameModel->SetIsCheckPointUsed(false);
    Dispatch(GameEvent::LoadLevel);
    Destroy(Ref<SceneObject>(&Owner()));
}

}  // namespace dustline
