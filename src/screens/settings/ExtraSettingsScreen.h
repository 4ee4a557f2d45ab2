#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "frame/level/ILevelModel.h"
#include "frame/player/IPlayerModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"
#include "services/back_end/IBackEndService.h"

namespace dustline {

/// A developer's tuning screen: the steering wheel's and the front wheels' largest angles, the tilt that steers
/// fully, and buttons that fill or empty the purse and open every level. Escape closes it like its close button.
class ExtraSettingsScreenView final : public View {
public:
    std::string CloseEvent = "CLOSE_EVENT";
    std::string ResetEvent = "RESET_EVENT";
    /// With one of the codes below.
    std::string UpdateEvent = "UPDATE_EVENT";
    static constexpr std::int16_t Steering = 0;
    static constexpr std::int16_t Tire = 1;
    static constexpr std::int16_t Cash = 2;
    static constexpr std::int16_t Unlock = 3;
    static constexpr std::int16_t AccSensitivity = 4;
    static constexpr std::int16_t Clear = 5;
    static constexpr std::int16_t ClearFuel = 6;

    std::string labelPrecision = "0";  // for the two angles; the sensitivity shows two decimals
    Ref<Slider> SteeringAngleSlider;
    Ref<Label> SteeringAngleLabel;
    Ref<Slider> TireAngleSlider;
    Ref<Label> TireAngleLabel;
    Ref<Slider> SensitivitySlider;
    Ref<Label> SensitivityLabel;

    void Describe(Members& members) override;
    /// Sets the three sliders, and their labels, without raising anything.
    void Show(float steeringAngle, float tireAngle, float sensitivity);

    void OnCloseClick() { dispatcher.Dispatch(CloseEvent); }
    void OnResetClick() { dispatcher.Dispatch(ResetEvent); }
    /// The buttons pass Cash, Unlock, Clear or ClearFuel.
    void OnUpdateClick(int code) { dispatcher.Dispatch(UpdateEvent, static_cast<std::int16_t>(code)); }
    void OnSteeringAngleChange(float value);
    void OnTireAngleChange(float value);
    void OnSensitivityChange(float value);

private:
    void OnUpdate() override;
    void ShowLabels();
};

/// Applies the tuning at once and keeps the three values in the preferences when the screen closes, where the next
/// start-up reads them back.
class ExtraSettingsScreenMediator : public Mediator<ExtraSettingsScreenView> {
public:
    static constexpr int kCashAmount = 10000;
    /// The result that opening every level writes for each.
    static constexpr int kUnlockStars = 2;
    static constexpr int kUnlockCoins = 24;
    static constexpr float kUnlockSeconds = 34585;

private:
    Inject<IPlayerModel> playerModel{this};
    Inject<ILevelModel> levelModel{this};
    Inject<IVehicleModel> vehicleModel{this};
    Inject<IBackEndService> backEndService{this};
    bool closed_ = false;

    void OnRegister() override;
    void OnUpdateCode(std::int16_t code);
    void OnClose();
};

}  // namespace dustline
