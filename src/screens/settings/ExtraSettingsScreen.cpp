/*
 * Carries three tuning sliders into the shared GameConfig and writes test progress into the player
 * model. A slider's change handler raises UpdateEvent with a code only, and the mediator then
 * reads the new value back from that slider. Config changes are made in memory at once, while the
 * preferences are written only when the screen closes. On registering, the mediator attaches its
 * listeners and then fills the sliders from the config.
 */
#include "screens/settings/ExtraSettingsScreen.h"

#include <memory>

#include "engine/input/Input.h"
#include "engine/scene/Members.h"
#include "engine/storage/Preferences.h"
#include "frame/config/GameConfig.h"
#include "frame/events/GameEvent.h"
#include "frame/player/LevelResultVo.h"
#include "frame/types/GameTypes.h"
#include "screens/widgets/NumberFormat.h"

namespace dustline {
namespace {

const Registered<ExtraSettingsScreenView> kExtraSettingsScreenView;

constexpr const char* kSensitivityPrecision = "0.00";

// Leaves the label's old text in place when either reference is unset.
void Write(const Ref<Label>& label, const Ref<Slider>& slider, const std::string& precision) {
    if (label && slider) label->SetText(FormatNumber(slider->Value(), precision));
}

// Callers pass the config's present value as the fallback, so a missing slider writes the same
// number back and changes nothing.
float ValueOf(const Ref<Slider>& slider, float fallback) { return slider ? slider->Value() : fallback; }

}  // namespace

void ExtraSettingsScreenView::Describe(Members& members) {
    members.Field("labelPrecision", labelPrecision);
    members.Field("SteeringAngleSlider", SteeringAngleSlider);
    members.Field("SteeringAngleLabel", SteeringAngleLabel);
    members.Field("TireAngleSlider", TireAngleSlider);
    members.Field("TireAngleLabel", TireAngleLabel);
    members.Field("SensitivitySlider", SensitivitySlider);
    members.Field("SensitivityLabel", SensitivityLabel);
    members.Handler("OnCloseClick", &ExtraSettingsScreenView::OnCloseClick);
    members.Handler("OnResetClick", &ExtraSettingsScreenView::OnResetClick);
    members.Handler("OnUpdateClick", &ExtraSettingsScreenView::OnUpdateClick);
    members.Handler("OnSteeringAngleChange", &ExtraSettingsScreenView::OnSteeringAngleChange);
    members.Handler("OnTireAngleChange", &ExtraSettingsScreenView::OnTireAngleChange);
    members.Handler("OnSensitivityChange", &ExtraSettingsScreenView::OnSensitivityChange);
}

// The sliders are set quietly because a raised change would come back through UpdateEvent and
// write to the config these values were just read from. The labels follow last, since they take
// their text from the sliders.
void ExtraSettingsScreenView::Show(float steeringAngle, float tireAngle, float sensitivity) {
    if (SteeringAngleSlider) SteeringAngleSlider->SetValueQuietly(steeringAngle);
    if (TireAngleSlider) TireAngleSlider->SetValueQuietly(tireAngle);
    if (SensitivitySlider) SensitivitySlider->SetValueQuietly(sensitivity);
    ShowLabels();
}

// The argument goes unused: the mediator and the label both read the slider itself, so they work
// from the same value.
void ExtraSettingsScreenView::OnSteeringAngleChange(float) {
    dispatcher.Dispatch(UpdateEvent, Steering);
    Write(SteeringAngleLabel, SteeringAngleSlider, labelPrecision);
}

void ExtraSettingsScreenView::OnTireAngleChange(float) {
    dispatcher.Dispatch(UpdateEvent, Tire);
    Write(TireAngleLabel, TireAngleSlider, labelPrecision);
}

// Takes the fixed two-decimal pattern; labelPrecision is a described field, and changing it
// affects the two angles alone.
void ExtraSettingsScreenView::OnSensitivityChange(float) {
    dispatcher.Dispatch(UpdateEvent, AccSensitivity);
    Write(SensitivityLabel, SensitivitySlider, kSensitivityPrecision);
}

void ExtraSettingsScreenView::OnUpdate() {
    if (Input::KeyPressed(Key::Escape)) dispatcher.Dispatch(CloseEvent);
}

void ExtraSettingsScreenView::ShowLabels() {
    Write(SteeringAngleLabel, SteeringAngleSlider, labelPrecision);
    Write(TireAngleLabel, TireAngleSlider, labelPrecision);
    Write(SensitivityLabel, SensitivitySlider, kSensitivityPrecision);
}

void ExtraSettingsScreenMediator::OnRegister() {
    Listen(view->dispatcher, view->UpdateEvent, &ExtraSettingsScreenMediator::OnUpdateCode);
    Listen(view->dispatcher, view->CloseEvent, &ExtraSettingsScreenMediator::OnClose);
    const GameConfig& config = GameConfig::Get();
    view->Show(config.SteerMaxAngle, config.TireMaxAngle, config.AccelerometerSensitivity);
}

// Slider changes and button clicks both arrive here, told apart by the code alone. The slider
// cases touch only the config, the others only the player model.
void ExtraSettingsScreenMediator::OnUpdateCode(std::int16_t code) {
    GameConfig& config = GameConfig::Get();
    switch (code) {
        case ExtraSettingsScreenView::Steering:
            config.SteerMaxAngle = ValueOf(view->SteeringAngleSlider, config.SteerMaxAngle);
            break;
        case ExtraSettingsScreenView::Tire:
            config.TireMaxAngle = ValueOf(view->TireAngleSlider, config.TireMaxAngle);
            break;
        case ExtraSettingsScreenView::AccSensitivity:
            config.AccelerometerSensitivity = ValueOf(view->SensitivitySlider, config.AccelerometerSensitivity);
            break;
        case ExtraSettingsScreenView::Cash: playerModel->CashIn(kCashAmount); break;
        // The balance is read at the moment of the click, so the whole purse is taken out whatever
        // it holds.
        case ExtraSettingsScreenView::Clear: playerModel->CashOut(playerModel->Coin()); break;
        case ExtraSettingsScreenView::Unlock: {
            const int count = static_cast<int>(levelModel->GetLevelList().size());
            // Levels are numbered from 1: a list of 20 runs from 1 to 20, and an empty list adds
            // no results.
            for (int level = 1; level <= count; ++level) {
                // Each level needs an object of its own, as the pointer is handed over to the
                // player model below.
                auto result = std::make_shared<LevelResultVo>(level);
                result->StarCount = kUnlockStars;
                result->CollectedCoin = kUnlockCoins;
                result->ElapsedTime = kUnlockSeconds;
                playerModel->AddResult(std::move(result));
            }
            playerModel->SetLastLevelIndex(1);
            break;
        }
        default: break;  // clearing the fuel does nothing
    }
}

void ExtraSettingsScreenMediator::OnClose() {
    // Escape and the close button raise the same event, so the flag keeps a second one from
    // saving, clicking and going back again.
    if (closed_) return;
    closed_ = true;
    const GameConfig& config = GameConfig::Get();
    // These keys must stay as the start-up reads them. The third is "Sensitivity", which differs
    // from the config field's name.
    Preferences::SetFloat("SteerMaxAngle", config.SteerMaxAngle);
    Preferences::SetFloat("TireMaxAngle", config.TireMaxAngle);
    Preferences::SetFloat("Sensitivity", config.AccelerometerSensitivity);
    Dispatch(GameEvent::PlayAudio, AudioClipType::Click);
    Dispatch(ScreenEvent::ChangeScreen, GameElement::Back);
    // Comes last, because the dispatches above still need this mediator and its object.
    Destroy(Ref<SceneObject>(&Owner()));
}

}  // namespace dustline
