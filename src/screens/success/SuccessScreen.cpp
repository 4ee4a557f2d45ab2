/*
 * Presents the result of a finished level piece by piece, then lets the player retry, go on, share
 * or return to the menu. The mediator fills the view from the last result, locks the buttons and
 * starts the sequence, which the view walks through as a queue of scene objects. When the queue
 * has run out, the view raises Completed, and the mediator waits briefly, may open a panel and
 * unlocks the buttons. The current level index is moved on by one at the start, and the later
 * steps rely on that.
 */
#include "screens/success/SuccessScreen.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/animation/Animation.h"
#include "engine/core/Application.h"
#include "engine/localisation/Localisation.h"
#include "engine/scene/Members.h"
#include "engine/ui/Button.h"
#include "frame/config/GameConfig.h"
#include "frame/events/GameEvent.h"
#include "frame/level/LevelVo.h"
#include "frame/player/LevelResultVo.h"
#include "frame/player/SettingsVo.h"
#include "services/ads/AdService.h"

namespace dustline {
namespace {

const Registered<SuccessScreenView> kSuccessScreenView;

constexpr float kDecisionDelay = 0.1f;  // s of game time after the presentation
// Compared with the scene object's name in NextAnimation, so renaming that object changes which
// sound event its counter raises.
constexpr const char* kBonusCounterName = "BonusLabel";

void Show(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// Rounds to whole milliseconds before splitting, so a carry reaches every part: 59.9996 s becomes
// 60000 ms and reads 01:00.000. Minutes wrap at 60 and hours are not shown, so 3661.5 s reads
// 01:01.500.
std::string FormatResultTime(float seconds) {
    const auto milliseconds = static_cast<long long>(std::llround(static_cast<double>(seconds) * 1000));
    return fmt::format("{:02}:{:02}.{:03}", milliseconds / 60000 % 60, milliseconds / 1000 % 60, milliseconds % 1000);
}

void SuccessScreenView::Describe(Members& members) {
    members.Field("StarContainer", StarContainer);
    members.Field("TimeIcon", TimeIcon);
    members.Field("CollectedCoinIcon", CollectedCoinIcon);
    members.Field("TotalCoinIcon", TotalCoinIcon);
    members.Field("BonusCoinIcon", BonusCoinIcon);
    members.Field("Buttons", Buttons);
    members.Field("NextLevelButton", NextLevelButton);
    members.Field("NoBonusColor", NoBonusColor);
    members.Field("TitleLabel", TitleLabel);
    members.Field("TimeLabel", TimeLabel);
    members.Field("CollectedCoinLabel", CollectedCoinLabel);
    members.Field("TotalCoinLabel", TotalCoinLabel);
    members.Field("BonusCoinLabel", BonusCoinLabel);
    members.Handler("NextAnimation", &SuccessScreenView::NextAnimation);
    members.Handler("OnRetryClick", &SuccessScreenView::OnRetryClick);
    members.Handler("OnMenuMenuClick", &SuccessScreenView::OnMenuMenuClick);
    members.Handler("OnShareClick", &SuccessScreenView::OnShareClick);
    members.Handler("OnNextLevelClick", &SuccessScreenView::OnNextLevelClick);
}

void SuccessScreenView::SetTime(const std::string& text) {
    if (TimeLabel) TimeLabel->SetText(text);
}

void SuccessScreenView::SetTitle(const std::string& text) {
    if (TitleLabel) TitleLabel->SetText(text);
}

// Queues the stars for the sequence and shows nothing yet. It has to run before StartAnimation,
// which adds the other pieces behind them and starts playing. A count outside 1 to 3 queues no
// stars.
void SuccessScreenView::SetStarCount(int count) {
    // Two stars are the first and the third of the container.
    std::vector<int> stars;
    if (count == 3) stars = {0, 1, 2};
    if (count == 2) stars = {0, 2};
    if (count == 1) stars = {0};
    for (const int star : stars) {
        // A container with fewer entries simply yields fewer stars: with two entries, a count of 3
        // queues the first two.
        if (star < static_cast<int>(StarContainer.size())) animObjectList_.push_back(StarContainer[star]);
    }
}

void SuccessScreenView::SetCollectedCoin(int coins) {
    if (CollectedCoinLabel) CollectedCoinLabel->SetValue(static_cast<float>(coins));
}

void SuccessScreenView::SetBonusCoin(int coins) {
    if (BonusCoinLabel) BonusCoinLabel->SetValue(static_cast<float>(coins));
}

void SuccessScreenView::SetTotalCoin(int coins) {
    if (TotalCoinLabel) TotalCoinLabel->SetValue(static_cast<float>(coins));
}

// Shows or hides the children of Buttons and switches their input along with them. A child without
// a Button component is only shown or hidden.
void SuccessScreenView::SetButtons(bool enabled) {
    if (Buttons) {
        for (const Transform* child : Buttons->GetTransform().Children()) {
            child->Owner().SetActive(enabled);
            if (const Ref<Button> button = child->Owner().Get<Button>()) button->interactable = enabled;
        }
    }
    // Runs after the loop, because the loop would show this button again if it is one of the
    // children, even after HideNextLevel.
    Show(NextLevelButton, enabled && !nextLevelHidden_);
}

void SuccessScreenView::DisableButtons() { SetButtons(false); }
void SuccessScreenView::EnableButtons() { SetButtons(true); }

// The flag outlasts this call, so the later EnableButtons keeps the button hidden.
void SuccessScreenView::HideNextLevel() {
    nextLevelHidden_ = true;
    Show(NextLevelButton, false);
}

// The order of adding is the order of playing, after any stars already queued. The labels are
// tested because their owner is looked up through them. The icons are added as they are, and an
// unset one becomes an empty entry.
void SuccessScreenView::StartAnimation() {
    const auto add = [this](const Ref<SceneObject>& object) { animObjectList_.push_back(object); };
    if (TitleLabel) add(Ref<SceneObject>(&TitleLabel->Owner()));
    add(TimeIcon);
    add(CollectedCoinIcon);
    if (CollectedCoinLabel) add(Ref<SceneObject>(&CollectedCoinLabel->Owner()));
    add(BonusCoinIcon);
    if (BonusCoinLabel) add(Ref<SceneObject>(&BonusCoinLabel->Owner()));
    add(TotalCoinIcon);
    if (TotalCoinLabel) add(Ref<SceneObject>(&TotalCoinLabel->Owner()));
    NextAnimation();
}

// Plays one piece per call. StartAnimation makes the first call, and later ones come in through
// the handler registered in Describe.
void SuccessScreenView::NextAnimation() {
    ++animIndex_;
    if (animIndex_ >= static_cast<int>(animObjectList_.size())) {
        // Only the first call past the end raises Completed: with 10 entries, index 10 raises it,
        // and 11 or more just returns. This keeps the closing steps from running twice.
        if (animIndex_ == static_cast<int>(animObjectList_.size())) dispatcher.Dispatch(SuccessScreenEvent::Completed);
        return;
    }
    const Ref<SceneObject> element = animObjectList_[animIndex_];
    if (!element) return;  // a piece that is missing ends the sequence
    // An object that has both components plays its Animation only, and its counter is not started
    // from here.
    if (const Ref<Animation> animation = element->Get<Animation>()) {
        animation->Play();
    } else if (const Ref<ScoreText> counter = element->Get<ScoreText>()) {
        // The view picks the event by name alone; whether the fail sound is heard is decided in
        // the mediator, which knows the bonus.
        dispatcher.Dispatch(element->Name() == kBonusCounterName ? SuccessScreenEvent::PlaySoundFail
                                                                 : SuccessScreenEvent::PlaySoundSuccess);
        counter->Play();
    }
}

// Drops the queue's references to the scene objects; the mediator calls this when it is removed.
void SuccessScreenView::Dispose() { animObjectList_.clear(); }

void SuccessScreenMediator::OnRegister() {
    Listen(view->dispatcher, SuccessScreenEvent::Retry, &SuccessScreenMediator::OnRetry);
    Listen(view->dispatcher, SuccessScreenEvent::Completed, &SuccessScreenMediator::OnAnimCompleted);
    Listen(view->dispatcher, SuccessScreenEvent::MainMenu, &SuccessScreenMediator::OnMainMenu);
    Listen(view->dispatcher, SuccessScreenEvent::PlaySoundFail, &SuccessScreenMediator::OnPlaySoundFail);
    Listen(view->dispatcher, SuccessScreenEvent::PlaySoundSuccess, &SuccessScreenMediator::OnPlaySoundSuccess);
    Listen(view->dispatcher, SuccessScreenEvent::Share, &SuccessScreenMediator::OnShare);
    Listen(view->dispatcher, SuccessScreenEvent::NextLevel, &SuccessScreenMediator::OnNextLevel);
    // This event does not come from the view's dispatcher, so it is listened for without naming
    // one.
    Listen(ScreenEvent::RateUsClosed, &SuccessScreenMediator::OnRateUsClosed);
    // Must stay last: Init starts the sequence, whose first piece may raise a sound event or
    // Completed straight away, and the listeners have to be in place by then.
    Init();
}

void SuccessScreenMediator::OnRemove() { view->Dispose(); }

// Gives callers a result in every case. The fallback, for level 1, is static so that the returned
// reference outlives the call; otherwise the reference points into the result that the game model
// holds.
const LevelResultVo& SuccessScreenMediator::Result() const {
    static const LevelResultVo kNone(1);
    const std::shared_ptr<LevelResultVo>& result = gameModel->LastResult();
    return result ? *result : kNone;
}

void SuccessScreenMediator::Init() {
    const LevelResultVo& result = Result();
    view->SetTime(FormatResultTime(result.ElapsedTime));
    view->SetStarCount(result.StarCount);
    view->SetCollectedCoin(result.CollectedCoin);
    view->SetBonusCoin(result.BonusCoin);
    view->SetTotalCoin(result.GetTotalCoin());
    view->SetTitle(fmt::format("{} {}", Localisation::Text("Level"), result.Index));
    if (view->CollectedCoinLabel) {
        const std::shared_ptr<LevelVo>& level = levelModel->CurrentLevel();
        // Read before the index moves on below, while the level model still points at the level
        // just played. A target of 24 shows as "/24" behind the count, and a missing level shows
        // "/0".
        view->CollectedCoinLabel->PostText = fmt::format("/{}", level ? level->CollectableCoinCount : 0);
    }
    if (view->BonusCoinLabel) {
        // The end colour is set in every case, but the change of colour is switched on only for a
        // bonus of zero.
        view->BonusCoinLabel->EndColor = view->NoBonusColor;
        if (result.BonusCoin == 0) view->BonusCoinLabel->ChangeColor = true;
    }
    view->DisableButtons();
    Dispatch(GameEvent::PlayAudio, AudioClipType::Victory);
    const int levelCount = static_cast<int>(levelModel->GetLevelList().size());
    // Levels count from 1, so with 20 levels index 20 is the last one. The test has to come before
    // the increment below.
    if (levelModel->CurrentLevelIndex() == levelCount) view->HideNextLevel();
    // From here on the index names the next level. After the last of 20 it is 21, one past the
    // list, which Complete recognises as the end of the game.
    levelModel->SetCurrentLevelIndex(levelModel->CurrentLevelIndex() + 1);
    view->StartAnimation();
}

void SuccessScreenMediator::OnAnimCompleted() { Run(Complete()); }

Routine SuccessScreenMediator::Complete() {
    co_await Seconds(kDecisionDelay);
    const LevelResultVo& result = Result();
    const int levelCount = static_cast<int>(levelModel->GetLevelList().size());
    // An interval of 5 asks after levels 5, 10 and so on. Zero turns the question off, and testing
    // for it before the remainder also prevents a division by zero.
    const int interval = GameConfig::Get().ShowRateUsPanelAfterEveryLevel;
    if (levelModel->CurrentLevelIndex() == levelCount + 1) {
        screenModel->SetPanelName(PanelName::GameOver);
        screenModel->SetIcon("likeIcon");
        screenModel->SetTitle(Localisation::Text("Congrats"));
        screenModel->SetDescription(Localisation::Text("GameOver"));
        screenModel->SetButtonLabel(Localisation::Text("ConfirmButton"));
        // Clears the callbacks before the alert opens, so none set for an earlier use of the panel
        // stays attached.
        screenModel->ClearCallbacks();
        Activate();
        Dispatch(ScreenEvent::OpenPanel, GameElement::AlertPanel);
    } else if (playerModel->Settings()->ShowRateUs && interval != 0 && result.Index % interval == 0 &&
               !screenModel->RateUsAdviced()) {
        screenModel->SetPanelName(PanelName::RateUs);
        Dispatch(ScreenEvent::OpenPanel, GameElement::RateUsPanel);
        Activate();
        // The screen is hidden, not destroyed, while the rating panel is open; OnRateUsClosed
        // shows it again with its buttons already enabled.
        Owner().SetActive(false);
    } else {
        Activate();
    }
}

void SuccessScreenMediator::Activate() { view->EnableButtons(); }

void SuccessScreenMediator::OnRateUsClosed() { Owner().SetActive(true); }

void SuccessScreenMediator::OnPlaySoundFail() {
    // The view raises this event for the bonus counter whatever the amount is. The sound plays
    // only for a zero bonus, and a larger one starts its counter silently.
    if (Result().BonusCoin == 0) Dispatch(GameEvent::PlayAudio, AudioClipType::InvalidClick);
}

void SuccessScreenMediator::ShowInterstitial() {
    // Without a network, neither the ad is asked for nor a view of it logged.
    if (!Application::NetworkReachable()) return;
    if (ZembrelAds::AdService* ads = ZembrelAds::Ads::Instance()) ads->ShowInterstitial();
    appLogger->EndGameInterstitialSeen(levelModel->CurrentLevelIndex());
}

RunReport SuccessScreenMediator::Report() const {
    return RunReport::Of(*levelModel, *vehicleModel, *playerModel, &Result());
}

void SuccessScreenMediator::OnRetry() {
    ShowInterstitial();
    Report().SendRestart(*appLogger);
    // Takes back the step made in Init, and must do so before LoadLevel goes out: finishing level
    // 4 left the index at 5, and a retry returns it to 4.
    levelModel->SetCurrentLevelIndex(levelModel->CurrentLevelIndex() - 1);
    Dispatch(GameEvent::LoadLevel);
    Leave();
}

void SuccessScreenMediator::OnMainMenu() {
    ShowInterstitial();
    Report().SendQuitToMenu(*appLogger);
    Dispatch(GameEvent::LoadGarage);
    Leave();
}

// Needs no change to the index, as Init has already moved it on.
void SuccessScreenMediator::OnNextLevel() {
    ShowInterstitial();
    Dispatch(GameEvent::LoadLevel);
    Leave();
}

// Unlike the other choices this does not leave, so the screen and its buttons stay for another
// one. The store page is passed twice, within the message and as an argument of its own.
void SuccessScreenMediator::OnShare() {
    ShowInterstitial();
    const std::string storePage = Application::Deployment("storePageUrl");
    shareService->Share(fmt::format("I get {} coins on level {}. Come and beat me! {}", Result().GetTotalCoin(),
                                    Result().Index, storePage),
                        "", storePage, "");
}

/// A way out is taken once: the buttons go quiet with it.
void SuccessScreenMediator::Leave() {
    view->DisableButtons();
    // Destroys the object that this mediator belongs to, which is why the ways out call Leave as
    // their last step.
    Destroy(Ref<SceneObject>(&Owner()));
}

}  // namespace dustline
