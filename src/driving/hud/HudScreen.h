#pragma once

#include <string>

#include "engine/scene/SceneObject.h"
#include "frame/level/ILevelModel.h"
#include "frame/player/IPlayerModel.h"
#include "frame/run/IGameModel.h"
#include "frame/screen/IScreenModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"

namespace dustline {

class Button;
class Label;

enum class HudScreenEvent { ChangeCamera, Pause, Settings };

/// The screen of a run: the coin balance, the run's coins, the level, the clock, the chosen controls and the camera,
/// pause and settings buttons.
class HudScreenView final : public View {
public:
    Ref<Transform> ControlsContainer;
    Ref<Label> CoinLabel;
    Ref<Label> CollectedCoinLabel;
    Ref<Label> LevelLabel;
    Ref<Label> TimeLabel;
    Ref<Label> CounterLabel;
    Ref<Button> ChangeCameraButton;

    /// The camera button of the HUD that woke last.
    static Ref<Button> ChangeCameraButtonStatic();

    void SetLevel(int level);
    /// Shows the scheme "Type" + letter under the controls container and hides the others.
    void SetType(ControlType type);
    void SetTime(float seconds);
    void SetCoin(int coin);
    /// The label animates on every change but the first.
    void SetCollectedCoin(const std::string& text);

    void OnChangeCameraClick();
    void OnPauseClick();
    void OnSettingsClick();
    void Describe(Members& members) override;

protected:
    void OnCreate() override;

private:
    void OnUpdate() override;
    bool isInited_ = false;
};

/// "mm:ss.fff" for a run clock in seconds; minutes past 99 take three digits.
std::string FormatRunTime(float seconds);

/// Drives the HUD: the car goes at once, or after a 3-2-1 when continuing from the checkpoint; the run clock runs.
class HudScreenMediator final : public Mediator<HudScreenView> {
protected:
    void OnRegister() override;

private:
    void OnUpdate() override;
    void RefreshCoins();
    void OnChangeCamera();
    void OnPause();
    void OnSettings();
    void Go();
    Routine CountDown();

    Inject<IPlayerModel> playerModel{this};
    Inject<IGameModel> gameModel{this};
    Inject<ILevelModel> levelModel{this};
    Inject<IVehicleModel> vehicleModel{this};
    Inject<IScreenModel> screenModel{this};
    int counter_ = 3;
};

}  // namespace dustline
