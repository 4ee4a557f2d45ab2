#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "frame/types/GameTypes.h"
#include "mvc/View.h"

namespace dustline {

enum class CarShopEvent { Buy, Fuel, Previous, Next, Photo, Gift, EarnCoin };

/// The garage's first tab: the catalogue car on show with its upgrade levels, its price or the photo button, the
/// coins for a video, and the gift button that counts down to the next daily gift.
class CarShopView : public View {
public:
    static constexpr float kGiftAnimationDelay = 1;  // s

    Ref<Label> PriceLabel;  // its parent is the price badge
    Ref<Label> RewardAmountLabel;
    Ref<Slider> EngineSlider, BrakesSlider, TiresSlider, FuelTankSlider;
    Ref<SceneObject> GiftButton;  // child 0 carries the gift animation, child 1 the countdown text
    Ref<SceneObject> PhotoButton;
    Ref<Button> WatchButton;

    void Describe(Members& members) override;

    Ref<Slider> SliderFor(UpgradeType type) const;
    /// 0: the car is owned, so the badge hides and the photo button shows; else the price on the badge.
    void SetPrice(int price);
    /// Seconds until the next gift; 0 says the gift is ready and starts the animation a second later.
    void SetGiftTime(int seconds);
    bool GiftAnimating() const { return giftAnimating_; }

private:
    void OnBuyClick() { dispatcher.Dispatch(CarShopEvent::Buy); }
    void OnEarnCoinClick() { dispatcher.Dispatch(CarShopEvent::EarnCoin); }
    void OnGiftClick() { dispatcher.Dispatch(CarShopEvent::Gift); }
    void OnPhotoClick() { dispatcher.Dispatch(CarShopEvent::Photo); }
    void OnFuelClick() { dispatcher.Dispatch(CarShopEvent::Fuel); }
    void OnCarSelectClick(int direction) {
        dispatcher.Dispatch(direction == 1 ? CarShopEvent::Next : CarShopEvent::Previous);
    }
    void PlayGiftAnim(bool playing);
    Routine StartGiftAnim();
    Ref<SceneObject> GiftChild(int index) const;

    RoutineHandle giftDelay_;
    bool giftAnimating_ = false;
};

}  // namespace dustline
