/*
 * Drives the daily gift screen through two pairs of view and mediator: one for the screen with its
 * countdown and bonus rows, one for a single day button. Both mediators read the reward model when
 * they register, and a click travels from the view through its dispatcher to the mediator.
 * Claiming a day pays the coins, tells the reward model and logs the gift, while the button view
 * resets its own look.
 */
#include "screens/daily_reward/DailyRewardScreen.h"

#include <fmt/core.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/localisation/Localisation.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "frame/events/GameEvent.h"
#include "frame/reward/RewardModel.h"
#include "screens/daily_reward/Countdown.h"

namespace dustline {
namespace {

const Registered<DailyRewardScreenView> kDailyRewardScreenView;
const Registered<DailyRewardButtonView> kDailyRewardButtonView;

constexpr const char* kCoinReward = "Coin";
constexpr const char* kDayKey = "Day";
constexpr float kTickSeconds = 1;  // real time

}  // namespace

void DailyRewardScreenView::Describe(Members& members) {
    members.Field("LikeRewardLabel", likeRewardLabel);
    members.Field("FollowRewardLabel", followRewardLabel);
    members.Field("DownloadRewardLabel", downloadRewardLabel);
    members.Field("RemainingTimeLabel", remainingTimeLabel);
    members.Handler("OnLikeClick", &DailyRewardScreenView::OnLikeClick);
    members.Handler("OnFollowClick", &DailyRewardScreenView::OnFollowClick);
    members.Handler("OnDownloadClick", &DailyRewardScreenView::OnDownloadClick);
    members.Handler("OnCloseClick", &DailyRewardScreenView::OnCloseClick);
}

void DailyRewardScreenView::WriteAmount(const Ref<Label>& label, int amount) {
    if (label) label->SetText(fmt::format("{}", amount));
}

void DailyRewardScreenView::Unlock(const Ref<Label>& label, bool open) {
    if (!label) return;
    // The button is looked up on the label's parent, so moving a label under another object in the
    // scene cuts it off from its row.
    if (const Ref<SceneObject> row = label->Owner().Parent()) {
        if (Ref<Button> button = row->Get<Button>()) button->interactable = open;
    }
}

void DailyRewardScreenView::SetRemainingTime(int seconds) {
    if (!remainingTimeLabel) return;
    remainingTimeLabel->Owner().SetActive(seconds != 0);
    // Shows one second less than is left: 3600 reads 00:59:59 and 1 reads 00:00:00, while at 0 the
    // whole label is hidden.
    if (seconds != 0) remainingTimeLabel->SetText(FormatCountdown(seconds - 1, true));
}

void DailyRewardScreenView::OnUpdate() {
    if (Input::KeyPressed(Key::Escape)) OnCloseClick();
}

void DailyRewardScreenMediator::OnRegister() {
    Listen(view->dispatcher, DailyRewardScreenEvent::Close, &DailyRewardScreenMediator::OnClose);
    Listen(view->dispatcher, DailyRewardScreenEvent::Like, &DailyRewardScreenMediator::OnLike);
    Listen(view->dispatcher, DailyRewardScreenEvent::Follow, &DailyRewardScreenMediator::OnFollow);
    Listen(view->dispatcher, DailyRewardScreenEvent::Download, &DailyRewardScreenMediator::OnDownload);
    Listen(DailyRewardScreenEvent::TimeReady, &DailyRewardScreenMediator::OnTimeReady);
    const RewardData& table = rewardModel->RewardData();
    const std::shared_ptr<RewardUserData>& streak = rewardModel->UserData();
    view->SetDownloadReward(table.downloadReward.amount);
    // A null streak locks the row; the same holds for the two rows below.
    view->SetDownloadRewardState(streak && streak->DownloadRewardState);
    view->SetLikeReward(table.likeReward.amount);
    view->SetLikeRewardState(streak && streak->LikeRewardState);
    view->SetFollowReward(table.followReward.amount);
    view->SetFollowRewardState(streak && streak->FollowRewardState);
    OnTimeReady();
}

void DailyRewardScreenMediator::OnClose() {
    Dispatch(ScreenEvent::ChangeScreen, GameElement::Back);
    Dispatch(GameEvent::PlayAudio, AudioClipType::Click);
    Destroy(Ref<SceneObject>(&view->Owner()));
}

void DailyRewardScreenMediator::OnTimeReady() {
    view->SetRemainingTime(rewardModel->RemainingTime());
    // The Running check prevents a second loop, as this method runs at opening and again on each
    // TimeReady.
    if (!rewardModel->IsReady() && !tick_.Running()) tick_ = Run(TimeTick());
}

Routine DailyRewardScreenMediator::TimeTick() {
    // The loop has no end of its own. It asks the model afresh on each tick instead of counting
    // down itself, so a late tick adds no drift, and once the answer is 0 the label stays hidden
    // while the ticking goes on.
    for (;;) {
        co_await RealSeconds(kTickSeconds);
        view->SetRemainingTime(rewardModel->RemainingTime());
    }
}

void DailyRewardButtonView::Describe(Members& members) {
    members.Field("NormalState", normalState);
    members.Field("ActiveState", activeState);
    members.Field("GetRewardButton", getRewardButton);
    members.Field("RewardLabel", rewardLabel);
    members.Field("ActiveButtonColor", activeButtonColor);
    members.Field("NormalButtonColor", normalButtonColor);
    members.Handler("OnGetRewardClick", &DailyRewardButtonView::OnGetRewardClick);
}

// Reordering the buttons in the scene, or putting another object among them, changes which day
// each one pays.
int DailyRewardButtonView::Day() const { return GetTransform().SiblingIndex(); }

void DailyRewardButtonView::SetTitle(const std::string& text) {
    if (GetTransform().ChildCount() == 0) return;
    if (Ref<Label> label = GetTransform().Child(0).Owner().Get<Label>()) label->SetText(text);
}

void DailyRewardButtonView::SetActive(int amount) {
    if (Ref<Image> image = Owner().Get<Image>(); image && activeState) image->sprite = activeState;
    if (rewardLabel) rewardLabel->SetText(fmt::format("+{}", amount));
    if (getRewardButton) getRewardButton->color = activeButtonColor;
    active_ = true;
}

void DailyRewardButtonView::SetPassive(int amount, bool interactable) {
    if (Ref<Button> button = Owner().Get<Button>()) button->interactable = interactable;
    if (Ref<Image> image = Owner().Get<Image>(); image && normalState) image->sprite = normalState;
    if (rewardLabel) rewardLabel->SetText(fmt::format("+{}", amount));
    if (getRewardButton) getRewardButton->color = normalButtonColor;
    active_ = false;
}

void DailyRewardButtonView::OnGetRewardClick() {
    // A passive button can still be interactable, as days not yet reached are, so the click has to
    // be checked here.
    if (!active_) return;
    dispatcher.Dispatch(DailyRewardButtonEvent::GetReward);
    if (Ref<Button> button = Owner().Get<Button>()) button->interactable = false;
    if (Ref<Image> image = Owner().Get<Image>(); image && normalState) image->sprite = normalState;
    if (getRewardButton) getRewardButton->color = normalButtonColor;
    // Ends the claim on this button, so further clicks return at the top.
    active_ = false;
}

void DailyRewardButtonMediator::OnRegister() {
    Listen(view->dispatcher, DailyRewardButtonEvent::GetReward, &DailyRewardButtonMediator::OnGetReward);
    const std::vector<RewardVo>& days = rewardModel->RewardData().list;
    const int day = view->Day();
    // A button beyond the end of the table gets no title and keeps the look it has in the scene.
    if (day >= static_cast<int>(days.size())) return;
    view->SetTitle(fmt::format("{} {}", Localisation::Text(kDayKey), day + 1));
    const std::shared_ptr<RewardUserData>& streak = rewardModel->UserData();
    // The streak count doubles as the index of the next day to claim. With a count of 2 and the
    // gift ready, days 0 and 1 are passive and not interactable, day 2 is active, and later days
    // are passive but interactable. If the gift is not ready, day 2 is treated like the later
    // days.
    const int claimed = streak ? streak->SuccessiveSessionCount : 0;
    if (day == claimed && rewardModel->IsReady())
        view->SetActive(days[day].amount);
    else
        view->SetPassive(days[day].amount, day >= claimed);
}

void DailyRewardButtonMediator::OnGetReward() {
    const std::vector<RewardVo>& days = rewardModel->RewardData().list;
    const int day = view->Day();
    if (day >= static_cast<int>(days.size())) return;
    // Copied, so the amount logged at the end does not depend on what GetReward does to the table.
    const RewardVo reward = days[day];
    if (reward.type != kCoinReward) {
        // Any other type ends here, before coins, sound or streak are touched.
        Log::Warning("Reward type not found! {}", reward.type);
        return;
    }
    playerModel->CashIn(reward.amount);
    Dispatch(GameEvent::PlayAudio, AudioClipType::CashIn);
    rewardModel->GetReward(day);
    // The log counts days from 1, the table from 0.
    appLogger->GiftClaimed(day + 1, playerModel->LastLevelIndex(), reward.amount);
}

}  // namespace dustline
