#pragma once

#include "frame/player/IPlayerModel.h"
#include "frame/reward/IRewardModel.h"
#include "frame/screen/IScreenModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Mediator.h"
#include "screens/car_shop/CarShopView.h"
#include "services/analytics/IApplicationLogger.h"
#include "services/connectivity/INetConnectionService.h"

namespace dustline {

/// Browses the catalogue, sells the car on show, pays coins for a video and leads to the daily gift and the photo
/// screen. It registers afresh each time the tab is shown, so what it shows is current.
class CarShopMediator : public Mediator<CarShopView> {
public:
    static constexpr float kVideoCheckSeconds = 10;  // game time
    static constexpr float kGiftTickSeconds = 1;     // real time

private:
    Inject<IScreenModel> screenModel{this};
    Inject<IPlayerModel> playerModel{this};
    Inject<IVehicleModel> vehicleModel{this};
    Inject<INetConnectionService> netConnection{this};
    Inject<IRewardModel> rewardModel{this};
    Inject<IApplicationLogger> appLogger{this};

    bool RegistersWhileActive() const override { return true; }
    void OnRegister() override;
    void OnDestroy() override;

    void OnBuy();
    void OnConfirmPurchase();
    void OnEarnCoin();
    void OnNext();
    void OnPrevious();
    void OnGift() { Dispatch(ScreenEvent::ChangeScreen, GameElement::DailyRewardScreen); }
    void OnPhoto() { Dispatch(ScreenEvent::ChangeScreen, GameElement::PhotoScreen); }
    void OnVehicleChanged();
    void OnNetStatusChanged();
    void OnAdOpening();
    void OnAdClosed();

    void OfferVideo();
    Routine CheckVideo();
    Routine GiftCountdown();

    bool waitingForAd_ = false;
};

}  // namespace dustline
