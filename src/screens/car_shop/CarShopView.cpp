/*
 * Shows the shop tab: the price, the upgrade sliders and the gift button, with values that the
 * mediator passes in. A price or a gift time of 0 is a state of its own, meaning an owned car or a
 * gift that is ready. SetGiftTime drives the gift: at 0 it starts a delayed routine, kept in
 * giftDelay_, that plays the icon's clip or pulses it, and any other value stops that again. The
 * gift button's children are found by position, the icon at 0 and the text at 1.
 */
#include "screens/car_shop/CarShopView.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/core/Time.h"
#include "engine/localisation/Localisation.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "screens/daily_reward/Countdown.h"

namespace dustline {
namespace {

const Registered<CarShopView> kCarShopView;

constexpr const char* kGiftReadyKey = "GiftButton";
constexpr int kDay = 86400;           // s; longer waits show as the last second of a day
// One full pulse takes 2π / 6, about 1.05 seconds.
constexpr float kPulseRate = 6;       // radians a second
constexpr float kPulseDepth = 0.12f;  // share of the icon's size

}  // namespace

// Ties the members to their names as strings; a renamed member keeps its old name outside the code
// until its string changes too.
void CarShopView::Describe(Members& members) {
    members.Field("PriceLabel", PriceLabel);
    members.Field("RewardAmountLabel", RewardAmountLabel);
    members.Field("EngineSlider", EngineSlider);
    members.Field("BrakesSlider", BrakesSlider);
    members.Field("TiresSlider", TiresSlider);
    members.Field("FuelTankSlider", FuelTankSlider);
    members.Field("GiftButton", GiftButton);
    members.Field("PhotoButton", PhotoButton);
    members.Field("WatchButton", WatchButton);
    members.Handler("OnBuyClick", &CarShopView::OnBuyClick);
    members.Handler("OnEarnCoinClick", &CarShopView::OnEarnCoinClick);
    members.Handler("OnGiftClick", &CarShopView::OnGiftClick);
    members.Handler("OnPhotoClick", &CarShopView::OnPhotoClick);
    members.Handler("OnFuelClick", &CarShopView::OnFuelClick);
    members.Handler("OnCarSelectClick", &CarShopView::OnCarSelectClick);
}

Ref<Slider> CarShopView::SliderFor(UpgradeType type) const {
    switch (type) {
        case UpgradeType::Engine: return EngineSlider;
        case UpgradeType::Brakes: return BrakesSlider;
        case UpgradeType::Tires: return TiresSlider;
        case UpgradeType::FuelTank: return FuelTankSlider;
    }
    // Reached only for a type without a slider; callers also have to expect null from a slider
    // that was never assigned.
    return nullptr;
}

void CarShopView::SetPrice(int price) {
    // At 0 the old text stays, as the badge around it is hidden just below.
    if (PriceLabel && price != 0) PriceLabel->SetText(fmt::format("{}", price));
    if (PriceLabel) {
        // The label's parent is switched, so the badge's background goes along with the number.
        if (const Ref<SceneObject> badge = PriceLabel->Owner().Parent()) badge->SetActive(price != 0);
    }
    if (PhotoButton) PhotoButton->SetActive(price == 0);
}

Ref<SceneObject> CarShopView::GiftChild(int index) const {
    // An index equal to the child count is already out of range: with one child, index 1 gives
    // null.
    if (!GiftButton || GiftButton->GetTransform().ChildCount() <= index) return nullptr;
    return &GiftButton->GetTransform().Child(index).Owner();
}

void CarShopView::SetGiftTime(int seconds) {
    const Ref<SceneObject> text = GiftChild(1);
    const Ref<Label> label = text ? text->Get<Label>() : nullptr;
    if (seconds != 0) {
        // Capped at a day and then reduced by one: 100000 becomes 86400 and shows as 86399, or 23
        // h 59 min 59 s, and 1 shows as 0.
        if (label) label->SetText(FormatCountdown(std::min(seconds, kDay) - 1, false));
        // Stops the delay or the endless pulse, whichever is running. It comes before the reset
        // below, so no later pulse step overwrites the normal size.
        giftDelay_.Stop();
        PlayGiftAnim(false);
        return;
    }
    if (label) label->SetText(Localisation::Text(kGiftReadyKey));
    // Repeated calls with 0 must not start a second pulse or begin the delay again.
    if (!giftDelay_.Running()) giftDelay_ = Run(StartGiftAnim());
}

Routine CarShopView::StartGiftAnim() {
    co_await Seconds(kGiftAnimationDelay);
    PlayGiftAnim(true);
    const Ref<SceneObject> icon = GiftChild(0);
    // An icon with its own clip is already playing it from the line above, so the routine ends
    // here.
    if (!icon || icon->Get<Animation>()) co_return;
    // Without an authored clip the gift pulses.
    const Vec3 size = icon->GetTransform().LocalScale();
    // Starts at t = 0, where the sine is 0 and the scale exactly 1, so the icon does not jump.
    for (float t = 0;; t += Time::RealDelta()) {
        // Swings between 0.88 and 1.12 times the size. That size was read once before the loop, so
        // the factors do not multiply from frame to frame.
        const float pulse = 1 + kPulseDepth * std::sin(t * kPulseRate);
        // Looked up again each frame, since the icon may have gone while the routine waited.
        if (Ref<SceneObject> live = GiftChild(0)) live->GetTransform().SetLocalScale(size * pulse);
        co_await NextFrame();
    }
}

void CarShopView::PlayGiftAnim(bool playing) {
    giftAnimating_ = playing;
    const Ref<SceneObject> icon = GiftChild(0);
    if (!icon) return;
    if (Ref<Animation> animation = icon->Get<Animation>()) {
        if (playing)
            animation->Play();
        else
            animation->Stop();
        return;
    }
    // A clip is simply stopped, but the pulse leaves the icon at whatever scale it had reached, so
    // the scale is put back to 1.
    if (!playing) icon->GetTransform().SetLocalScale({1, 1, 1});
}

}  // namespace dustline
