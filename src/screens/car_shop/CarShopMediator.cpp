/*
 * Connects the shop tab to the player, the catalogue, the daily gift and the adverts. Clicks
 * arrive as view events and change the models or ask for a panel, while VehicleChanged leads back
 * to OnVehicleChanged, which redraws price and sliders. A purchase takes two steps: OnBuy checks
 * the coins and opens the panel, and OnConfirmPurchase takes them. Two routines run beside this,
 * one looking for a video and one counting down to the gift. While an advert is open the tab is
 * hidden, and waitingForAd_ records that a listener must outlive that.
 */
#include "screens/car_shop/CarShopMediator.h"

#include <fmt/core.h>

#include "engine/core/TextFormat.h"
#include "engine/localisation/Localisation.h"
#include "frame/config/GameConfig.h"
#include "frame/events/GameEvent.h"
#include "frame/player/VehicleStateVo.h"
#include "services/ads/AdService.h"

namespace dustline {
namespace {

// OnVehicleChanged walks this list for both the base and the owned values. A new upgrade type
// needs an entry here and a case in CarShopView::SliderFor.
constexpr UpgradeType kSliderOrder[] = {UpgradeType::Engine, UpgradeType::Brakes, UpgradeType::Tires,
                                        UpgradeType::FuelTank};
constexpr const char* kPurchaseQuestionKey = "Sure";

}  // namespace

void CarShopMediator::OnRegister() {
    // The handlers below use view without a test, so nothing may be registered when it is missing.
    if (!view || !view->Owner().Active()) return;
    Listen(view->dispatcher, CarShopEvent::Buy, &CarShopMediator::OnBuy);
    Listen(view->dispatcher, CarShopEvent::EarnCoin, &CarShopMediator::OnEarnCoin);
    Listen(view->dispatcher, CarShopEvent::Previous, &CarShopMediator::OnPrevious);
    Listen(view->dispatcher, CarShopEvent::Next, &CarShopMediator::OnNext);
    Listen(view->dispatcher, CarShopEvent::Gift, &CarShopMediator::OnGift);
    Listen(view->dispatcher, CarShopEvent::Photo, &CarShopMediator::OnPhoto);
    Listen(GameEvent::VehicleChanged, &CarShopMediator::OnVehicleChanged);
    Listen(NetConnectionEvent::StatusChanged, &CarShopMediator::OnNetStatusChanged);
    Listen(AdEvent::AdOpening, &CarShopMediator::OnAdOpening);
    Listen(AdEvent::AdClosed, &CarShopMediator::OnAdClosed);
    // Off until CheckVideo finds a video; set after that routine has started, this could undo its
    // result.
    if (view->WatchButton) view->WatchButton->interactable = false;
    Run(CheckVideo());
    // Called by hand, since no event need arrive after the tab is shown and the view would keep
    // its old contents.
    OnNetStatusChanged();
    OnVehicleChanged();
}

void CarShopMediator::OnDestroy() {
    // If the tab is destroyed during an advert, the listener added by OnAdOpening would still
    // point at this object.
    if (waitingForAd_) dispatcher->RemoveListener(AdEvent::AdClosed, Listener(this, &CarShopMediator::OnAdClosed));
}

Routine CarShopMediator::CheckVideo() {
    for (;;) {
        const ZembrelAds::AdService* ads = ZembrelAds::Ads::Instance();
        // Only ever turns the button on; OnEarnCoin turns it off, and a later check brings it
        // back. The advert service may not exist yet, so it is fetched again on every pass.
        if (ads && ads->IsRewardedAvailable() && view->WatchButton) view->WatchButton->interactable = true;
        co_await Seconds(kVideoCheckSeconds);
    }
}

void CarShopMediator::OnNetStatusChanged() {
    const bool online = netConnection->Available();
    if (view->GiftButton) view->GiftButton->SetActive(online);
    if (online) {
        view->SetGiftTime(rewardModel->RemainingTime());
        // The countdown is needed only while the gift is not ready; otherwise the time just set is
        // final.
        if (!rewardModel->IsReady()) Run(GiftCountdown());
    }
    if (view->RewardAmountLabel)
        view->RewardAmountLabel->SetText(fmt::format("{}", GameConfig::Get().RewardCoinAmount));
}

// Waits first, because the caller has just shown the time. The text is refreshed before the test,
// so the pass that ends the loop has updated the view as well. Real time keeps it running when
// game time stands still.
Routine CarShopMediator::GiftCountdown() {
    do {
        co_await RealSeconds(kGiftTickSeconds);
        view->SetGiftTime(rewardModel->RemainingTime());
    } while (!rewardModel->IsReady());
}

void CarShopMediator::OnVehicleChanged() {
    const std::shared_ptr<VehicleVo>& car = vehicleModel->CurrentVehicle();
    if (!car) return;
    const std::shared_ptr<VehicleStateVo> owned = playerModel->GetVehicleById(car->Id);
    for (UpgradeType type : kSliderOrder) {
        if (Ref<Slider> slider = view->SliderFor(type)) {
            // The maximum goes first, so that the value is set against this car's range and not
            // the previous car's.
            slider->maxValue = vehicleModel->UpgradeMaxValueByType(type);
            slider->SetValueQuietly(vehicleModel->CurrentVehicleUpgradeBaseValueByType(type));
        }
    }
    // A car that is not owned keeps the base values from the first loop and shows its price.
    if (!owned) {
        view->SetPrice(car->Price);
        return;
    }
    for (UpgradeType type : kSliderOrder) {
        if (Ref<Slider> slider = view->SliderFor(type))
            slider->SetValueQuietly(vehicleModel->CurrentVehicleUpgradeValueByType(type, *owned));
    }
    // Zero is the view's sign for an owned car: it hides the price and shows the photo button.
    view->SetPrice(0);
}

void CarShopMediator::OnNext() {
    Dispatch(GameEvent::PlayAudio, AudioClipType::Click);
    // The loader is requested before the change, so it already covers the tab when the next car
    // starts to load.
    Dispatch(ScreenEvent::ShowLoader);
    vehicleModel->NextVehicle();
}

void CarShopMediator::OnPrevious() {
    Dispatch(GameEvent::PlayAudio, AudioClipType::Click);
    Dispatch(ScreenEvent::ShowLoader);
    vehicleModel->PreVehicle();
}

void CarShopMediator::OfferVideo() {
    Dispatch(GameEvent::PlayAudio, AudioClipType::InvalidClick);
    // The callback holds the context's dispatcher and not this mediator, so it still works if the
    // tab has gone before the player answers.
    Dispatcher& context = *dispatcher;
    screenModel->ShowEarnCoinPanel([&context] { context.Dispatch(AdEvent::ShowRewardedAd, RewardType::Coin); });
}

void CarShopMediator::OnBuy() {
    const std::shared_ptr<VehicleVo> car = vehicleModel->CurrentVehicle();
    // A car already owned cannot be bought twice; the click is then ignored.
    if (!car || playerModel->GetVehicleById(car->Id)) return;
    // Only a check; no coins are taken until the player confirms.
    if (!playerModel->HasCash(car->Price)) {
        OfferVideo();
        return;
    }
    screenModel->SetPanelName(PanelName::PurchaseCar);
    screenModel->ClearCallbacks();
    // The panel may outlast this mediator, so the callback tests the reference before using it.
    const Ref<CarShopMediator> self(this);
    screenModel->SetOnConfirm([self] {
        if (self) self->OnConfirmPurchase();
    });
    screenModel->SetTitle(ToUpper(car->Name));
    screenModel->SetDescription(Localisation::Text(kPurchaseQuestionKey));
    screenModel->SetButtonLabel(fmt::format("{}", car->Price));
    Dispatch(ScreenEvent::OpenPanel, GameElement::PurchasePanel);
}

void CarShopMediator::OnConfirmPurchase() {
    const std::shared_ptr<VehicleVo> car = vehicleModel->CurrentVehicle();
    if (!car) return;
    // CashOut both tests and pays, so a balance that has shrunk since OnBuy ends in the video
    // offer and not in a sale.
    if (!playerModel->CashOut(car->Price)) {
        OfferVideo();
        return;
    }
    // Logged after payment, so the balance is what is left: 2563 coins and a price of 1000 give
    // 1563.
    appLogger->CarPurchased(car->Id, static_cast<int>(playerModel->Results().size()), playerModel->Coin());
    // The car must be added before the two events: the save then contains it, and OnVehicleChanged
    // finds it as owned.
    playerModel->AddVehicle(std::make_shared<VehicleStateVo>(car->Id));
    Dispatch(GameEvent::SaveGame);
    Dispatch(GameEvent::VehicleChanged);
}

void CarShopMediator::OnEarnCoin() {
    Dispatch(GameEvent::PlayAudio, AudioClipType::Click);
    Dispatch(AdEvent::ShowRewardedAd, RewardType::Coin);
    // Prevents a second request for the same video until CheckVideo finds one ready.
    if (view->WatchButton) view->WatchButton->interactable = false;
}

void CarShopMediator::OnAdOpening() {
    // Hiding the tab takes its listeners back; this one waits for the advert to close.
    waitingForAd_ = true;
    // Added directly to the dispatcher and not through Listen, so it must be removed by hand, in
    // OnAdClosed or OnDestroy.
    dispatcher->AddListener(AdEvent::AdClosed, Listener(this, &CarShopMediator::OnAdClosed));
    view->Owner().SetActive(false);
}

void CarShopMediator::OnAdClosed() {
    if (waitingForAd_) {
        waitingForAd_ = false;
        // Removed before the tab is shown, because showing it registers a new AdClosed listener
        // for the same method.
        dispatcher->RemoveListener(AdEvent::AdClosed, Listener(this, &CarShopMediator::OnAdClosed));
    }
    view->Owner().SetActive(true);
}

}  // namespace dustline
