#pragma once

#include <vector>

#include "frame/level/ILevelModel.h"
#include "frame/player/IPlayerModel.h"
#include "frame/screen/IScreenModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Mediator.h"
#include "screens/paint_shop/CarPaintInfo.h"
#include "screens/paint_shop/PaintShopView.h"
#include "services/analytics/IApplicationLogger.h"

namespace dustline {

/// Previews colours on the car, sells a colour once per car, and reapplies a bought one for free. Bought colours
/// and the applied paint are kept in the preferences under the car's name.
class PaintShopMediator : public Mediator<PaintShopView> {
public:
    const CarPaintInfo& PaintInfo() const { return carPaintInfo_; }

private:
    Inject<IPlayerModel> playerModel{this};
    Inject<IVehicleModel> vehicleModel{this};
    Inject<IApplicationLogger> appLogger{this};
    Inject<ILevelModel> levelModel{this};
    Inject<IScreenModel> screenModel{this};

    void OnRegister() override { SetUp(); }
    void OnEnable() override { SetUp(); }

    /// Runs whenever the tab is shown: reads the car's record and marks the buttons.
    void SetUp();
    void OnChangeColor(Color color);
    void OnPaint();
    /// The earn-coin panel's confirm: plays a rewarded video for coins. Static, since the panel may outlive the tab.
    static void OnConfirmEarnCoin(Dispatcher& context);
    void CheckUserBought();
    void GetColorIndex(int index) { currentColorIndex_ = index; }
    void OnVehicleChanged() { CheckCarRecord(); }

    void CheckCarRecord();
    void CheckWhichColorIsUserBought();
    /// Locks every colour button.
    void CloseAllColors();
    std::string CarName() const;

    std::vector<Ref<SceneObject>> colorButtons_;
    CarPaintInfo carPaintInfo_;
    int currentColorIndex_ = 0;
};

/// The text form of a colour in the save record: "RGBA(0.100, 0.200, 0.300, 1.000)".
std::string ColorText(Color color);

}  // namespace dustline
