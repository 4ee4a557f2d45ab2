#pragma once

#include <optional>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "frame/player/IPlayerModel.h"
#include "frame/screen/IScreenModel.h"
#include "frame/types/GameTypes.h"
#include "frame/vehicle/IVehicleModel.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"

namespace dustline {

enum class UpgradeButtonEvent { Upgrade };
enum class UpgradeShopEvent { Back };

/// One upgrade of the car on show: its level on a bar and the next level's price, or "Full" after the last.
/// Its type is its place among its siblings, in `UpgradeType` order.
class UpgradeButtonView : public View {
public:
    static constexpr Color kFullTint{0.5f, 0.5f, 0.5f, 1};

    Ref<Slider> levelBar;
    Ref<Label> priceLabel;
    Ref<Label> title;
    Ref<Image> picture;
    Ref<Image> coinIcon;
    Ref<SceneObject> button;
    Ref<SceneObject> lockMark;  // shown, and the button switched off, until a mediator takes the view

    void Describe(Members& members) override;

    UpgradeType Type() const;
    void Unlock();
    int Level() const { return level_; }
    void SetLevel(int level);
    bool Disabled() const { return disabled_; }
    void SetDisabled(bool disabled);
    void SetPrice(const std::string& text);

protected:
    void OnFirstFrame() override;

private:
    void OnUpgradeClick() { dispatcher.Dispatch(UpgradeButtonEvent::Upgrade); }

    bool disabled_ = false;
    int level_ = -1;  // none shown yet
};

/// Sells the next level of one upgrade through the purchase panel and keeps it in the owned car's record.
class UpgradeButtonMediator : public Mediator<UpgradeButtonView> {
    Inject<IPlayerModel> playerModel{this};
    Inject<IVehicleModel> vehicleModel{this};
    Inject<IScreenModel> screenModel{this};

    void OnRegister() override;
    void Init();
    void OnUpgrade();
    void OnConfirmPurchase();
    void OfferVideo();
    /// The earn-coin panel's confirm: plays a rewarded video for coins. Static, since the panel may outlive the tab.
    static void OnConfirmEarnCoin(Dispatcher& context);
    /// The price of the step from the level shown; none past the table.
    std::optional<int> NextPrice() const;
};

/// The upgrade tab as a whole; its back button does nothing yet.
class UpgradeShopView : public View {
public:
    void Describe(Members& members) override;

private:
    void OnBackClick() { dispatcher.Dispatch(UpgradeShopEvent::Back); }
};

/// Hears the tab's back button while the tab is shown. An advert hides the whole hub, this tab with it.
class UpgradeShopMediator : public Mediator<UpgradeShopView> {
    bool RegistersWhileActive() const override { return true; }
    void OnRegister() override;
    void OnBack() {}
};

/// The rim and vinyl tabs are empty for now: their templates say so.
class RimShopView : public View {};
class VinylShopView : public View {};
class RimShopMediator : public Mediator<RimShopView> {};
class VinylShopMediator : public Mediator<VinylShopView> {};

}  // namespace dustline
