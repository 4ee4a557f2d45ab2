/*
 * The run's HUD: the view writes labels and turns clicks and the Escape key into events on its own
 * dispatcher, and the mediator answers them with game events and fills the view from the models.
 * On registering, the mediator shows the coins, level and controls, then either starts the car at
 * once or counts down first. Both ways end in Go, which enables the vehicle and sets the state to
 * Playing. From then on the mediator advances the run time in the game model, as long as the time
 * scale there is not 0. Coin changes come in through GameEvent::CoinChanged.
 */
#include "driving/hud/HudScreen.h"

#include <cmath>

#include <fmt/format.h>

#include "driving/run/RunCommands.h"
#include "engine/animation/Animation.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/localisation/Localisation.h"
#include "engine/scene/Members.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "frame/config/GameConfig.h"
#include "frame/events/GameEvent.h"
#include "frame/player/LevelResultVo.h"
#include "frame/player/SettingsVo.h"

namespace dustline {
namespace {

const Registered<HudScreenView> kHudScreenView;

// Shared by all HUD views and overwritten as each is created; the start line reaches the camera
// button through it without knowing the view.
Ref<Button> gCameraButton;

void PlayAnimation(const Ref<Label>& label) {
    if (!label) return;
    if (Ref<Animation> animation = label->Owner().Get<Animation>()) animation->Restart();
}

}  // namespace

std::string FormatRunTime(float seconds) {
    // The casts cut off and don't round: 75.25 s gives 1 minute, a rest of 15.25, then 15 seconds
    // and 250 milliseconds, shown as "01:15.250". Cutting off also keeps the milliseconds from
    // reaching 1000.
    const int minutes = static_cast<int>(seconds / 60);
    const float rest = std::fmod(seconds, 60.0f);
    const int wholeSeconds = static_cast<int>(rest);
    const int milliseconds = static_cast<int>((rest - static_cast<float>(wholeSeconds)) * 1000);
    return fmt::format("{:02}:{:02}.{:03}", minutes, wholeSeconds, milliseconds);
}

Ref<Button> HudScreenView::ChangeCameraButtonStatic() { return gCameraButton; }

void HudScreenView::Describe(Members& members) {
    members.Field("ControlsContainer", ControlsContainer);
    members.Field("CoinLabel", CoinLabel);
    members.Field("CollectedCoinLabel", CollectedCoinLabel);
    members.Field("LevelLabel", LevelLabel);
    members.Field("TimeLabel", TimeLabel);
    members.Field("CounterLabel", CounterLabel);
    members.Field("ChangeCameraButton", ChangeCameraButton);
    members.Handler("OnChangeCameraClick", &HudScreenView::OnChangeCameraClick);
    members.Handler("OnPauseClick", &HudScreenView::OnPauseClick);
    members.Handler("OnSettingsClick", &HudScreenView::OnSettingsClick);
}

void HudScreenView::OnCreate() { gCameraButton = ChangeCameraButton; }

void HudScreenView::SetLevel(int level) {
    if (LevelLabel) LevelLabel->SetText(fmt::format("{} {}", Localisation::Text("Level"), level));
}

void HudScreenView::SetType(ControlType type) {
    if (!ControlsContainer) return;
    const std::string wanted = std::string("Type") + ControlTypeName(type);
    // Hiding all children first means that a scheme without a matching child leaves no controls
    // showing. ControlType::A, for instance, looks for the child "TypeA" if its name is "A".
    for (Transform* child : ControlsContainer->Children()) child->Owner().SetActive(false);
    for (Transform* child : ControlsContainer->Children()) {
        if (child->Owner().Name() == wanted) child->Owner().SetActive(true);
    }
}

void HudScreenView::SetTime(float seconds) {
    if (TimeLabel) TimeLabel->SetText(FormatRunTime(seconds));
}

void HudScreenView::SetCoin(int coin) {
    if (CoinLabel) CoinLabel->SetText(std::to_string(coin));
}

void HudScreenView::SetCollectedCoin(const std::string& text) {
    if (CollectedCoinLabel) CollectedCoinLabel->SetText(text);
    // The mediator's first refresh, made while it registers, only fills in the text; later
    // refreshes replay the animation.
    if (isInited_) PlayAnimation(CollectedCoinLabel);
    isInited_ = true;
}

void HudScreenView::OnChangeCameraClick() {
    if (ChangeCameraButton) {
        Graphic* graphic = ChangeCameraButton->targetGraphic ? ChangeCameraButton->targetGraphic.Get()
                                                             : ChangeCameraButton->Owner().Get<Graphic>().Get();
        // The tint works as a switch: red turns white and any other colour turns red. The start
        // line's trigger also puts a red button back to white.
        if (graphic) graphic->color = graphic->color == kRed ? kWhite : kRed;
    }
    dispatcher.Dispatch(HudScreenEvent::ChangeCamera);
}

void HudScreenView::OnPauseClick() { dispatcher.Dispatch(HudScreenEvent::Pause); }
void HudScreenView::OnSettingsClick() { dispatcher.Dispatch(HudScreenEvent::Settings); }

void HudScreenView::OnUpdate() {
    if (Input::KeyPressed(Key::Escape)) dispatcher.Dispatch(HudScreenEvent::Pause);
}

void HudScreenMediator::OnRegister() {
    Listen(view->dispatcher, HudScreenEvent::ChangeCamera, &HudScreenMediator::OnChangeCamera);
    Listen(view->dispatcher, HudScreenEvent::Settings, &HudScreenMediator::OnSettings);
    Listen(view->dispatcher, HudScreenEvent::Pause, &HudScreenMediator::OnPause);
    Listen(GameEvent::CoinChanged, &HudScreenMediator::RefreshCoins);
    // The listeners don't run for the current state, so the first values are pulled here.
    RefreshCoins();
    view->SetLevel(levelModel->CurrentLevelIndex());
    view->SetType(playerModel->Settings() ? playerModel->Settings()->ControllerType : ControlType::A);
    Time::SetScale(1);
    if (screenModel->HUDCounter()) {
        view->SetTime(gameModel->CurrentTime());
        if (view->CounterLabel) {
            // The starting 3 is shown here at once; CountDown shows the numbers after it.
            view->CounterLabel->SetText(std::to_string(counter_));
            PlayAnimation(view->CounterLabel);
        }
        Run(CountDown());
    } else {
        Go();
    }
}

void HudScreenMediator::Go() {
    vehicleModel->Enable();
    gameModel->SetState(GameState::Playing);
    // This also hides the label when no countdown was asked for.
    if (view->CounterLabel) view->CounterLabel->Owner().SetActive(false);
}

Routine HudScreenMediator::CountDown() {
    const float tick = GameConfig::Get().CountDownTickDuration;
    co_await Seconds(tick);
    --counter_;
    // Each run of the routine waits one tick and starts the next: 3 becomes 2, then 1, and at 0
    // the car goes without a zero being shown. The whole wait is three ticks.
    if (counter_ != 0) {
        if (view->CounterLabel) {
            view->CounterLabel->SetText(std::to_string(counter_));
            PlayAnimation(view->CounterLabel);
        }
        Run(CountDown());
        co_return;
    }
    Go();
}

void HudScreenMediator::RefreshCoins() {
    view->SetCoin(playerModel->Coin());
    // Before a result or a level exists, the missing half of the text counts as 0, as in "0/0".
    const int collected = gameModel->LastResult() ? gameModel->LastResult()->CollectedCoin : 0;
    const int total = levelModel->CurrentLevel() ? levelModel->CurrentLevel()->CollectableCoinCount : 0;
    view->SetCollectedCoin(fmt::format("{}/{}", collected, total));
}

void HudScreenMediator::OnUpdate() {
    // The scale acts as a gate and not as a factor: the level's mediator sets it to 1 at StartTime
    // and to 0 at StopTime, and in between the full frame time is added.
    if (gameModel->State() != GameState::Playing || gameModel->CurrentTimeScale() == 0) return;
    gameModel->SetCurrentTime(gameModel->CurrentTime() + Time::Delta());
    view->SetTime(gameModel->CurrentTime());
}

void HudScreenMediator::OnChangeCamera() { Dispatch(GameEvent::ChangeCamera); }

void HudScreenMediator::OnPause() {
    // After the finish the state is Completed, and the success sequence must not be interrupted by
    // a pause.
    if (gameModel->State() == GameState::Completed) return;
    Dispatch(GameEvent::Pause);
    // The pause screen may have replaced the HUD already.
    if (view) Destroy(Ref<SceneObject>(view->Owner()));
}

void HudScreenMediator::OnSettings() {
    if (gameModel->State() == GameState::Completed) return;
    Dispatch(GameEvent::Pause);
    // Pause goes first, so its listeners have run before the settings screen is asked for.
    Dispatch(ScreenEvent::ChangeScreen, GameElement::SettingsScreen);
    // The pause screen may have replaced the HUD already.
    if (view) Destroy(Ref<SceneObject>(view->Owner()));
}

}  // namespace dustline
