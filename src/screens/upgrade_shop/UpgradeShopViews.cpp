/*
 * Shows the current car's upgrade levels and sells the next one. The mediator reads the level from
 * the owned car's record and hands it to the view, and `NextPrice` then works from the level the
 * view holds. A click reaches `OnUpgrade` through the view's dispatcher, which fills the purchase
 * panel and leaves a callback with it. On confirm, `OnConfirmPurchase` takes the cash, raises the
 * record, asks for a save and runs `Init` again to refresh the button. Too little cash, at the
 * click or at the confirm, leads to the video offer instead.
 */
#include "screens/upgrade_shop/UpgradeShopViews.h"

#include <fmt/core.h>

#include "engine/assets/Assets.h"
#include "engine/core/Enums.h"
#include "engine/localisation/Localisation.h"
#include "engine/render/Texture.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "frame/events/GameEvent.h"
#include "frame/player/VehicleStateVo.h"
#include "frame/vehicle/VehicleVo.h"
#include "screens/widgets/Translate.h"

namespace dustline {
namespace {

const Registered<UpgradeButtonView> kUpgradeButtonView;
const Registered<UpgradeShopView> kUpgradeShopView;
const Registered<RimShopView> kRimShopView;
const Registered<VinylShopView> kVinylShopView;

constexpr const char* kPicturePrefix = "GUI/Sprites/upgradeType";
constexpr const char* kFullKey = "Full";
constexpr int kTopLevel = 3;

/// Where the price of the step up from `level` lies. A table with a price for every level starts with level 0's,
/// which comes with the car; a shorter one holds the three steps alone.
int PriceIndex(const UpgradeVo& table, int level) {
    // With four prices the step up from level 0 is at index 1 and the one from level 2 at index 3;
    // with three prices they are at 0 and 2.
    return level + (static_cast<int>(table.PriceList.size()) > kTopLevel ? 1 : 0);
}

/// The text of `key` with {0}, {1} and {2} replaced by the arguments.
std::string Localised(const char* key, const std::vector<std::string>& arguments) {
    std::string text = Localisation::Text(key);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // The doubled braces are literal ones, so the mark for i = 0 is "{0}".
        const std::string mark = fmt::format("{{{}}}", i);
        // The search goes on behind the inserted text, so an argument that contains its own mark
        // can't keep the loop running for ever.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + arguments[i].size()))
            text.replace(at, mark.size(), arguments[i]);
    }
    return text;
}

}  // namespace

void UpgradeButtonView::Describe(Members& members) {
    members.Field("LevelBar", levelBar);
    members.Field("PriceLabel", priceLabel);
    members.Field("Title", title);
    members.Field("Picture", picture);
    members.Field("CoinIcon", coinIcon);
    members.Field("Button", button);
    members.Field("LockMark", lockMark);
    members.Handler("OnUpgradeClick", &UpgradeButtonView::OnUpgradeClick);
}

// The sibling index is cast as it is, so moving a button among its siblings changes which upgrade
// it shows and sells.
UpgradeType UpgradeButtonView::Type() const { return static_cast<UpgradeType>(GetTransform().SiblingIndex()); }

void UpgradeButtonView::Unlock() {
    if (lockMark) lockMark->SetActive(false);
    if (button) {
        if (Ref<Button> control = button->Get<Button>()) control->interactable = true;
    }
}

void UpgradeButtonView::SetLevel(int level) {
    // `level_` starts at -1, so a first call with level 0 still gets through and sets the bar.
    if (level == level_) return;
    level_ = level;
    if (levelBar) levelBar->SetValueQuietly(static_cast<float>(level));
}

void UpgradeButtonView::SetDisabled(bool disabled) {
    disabled_ = disabled;
    // Only the change to disabled touches the looks; passing false clears the flag and nothing
    // else.
    if (!disabled) return;
    if (button) {
        if (Ref<Image> image = button->Get<Image>()) image->color = kFullTint;
    }
    if (coinIcon) coinIcon->Owner().SetActive(false);
    if (priceLabel) priceLabel->SetText(Localisation::Text(kFullKey));
}

void UpgradeButtonView::SetPrice(const std::string& text) {
    if (priceLabel) priceLabel->SetText(text);
}

void UpgradeButtonView::OnFirstFrame() {
    // The enum name is part of both the picture's path and the title's key, so renaming an
    // `UpgradeType` value means renaming those too. If no texture loads, the picture stays as it
    // was.
    const std::string name(EnumName(Type()));
    if (picture) {
        if (std::shared_ptr<Texture> sprite = Assets::TryLoad<Texture>(kPicturePrefix + name)) picture->sprite = sprite;
    }
    if (title) {
        // The title goes through its `Translate` rather than straight onto the label, so the key
        // is kept for later lookups.
        if (Ref<Translate> translate = title->Owner().Get<Translate>()) translate->SetKey("Upgrade" + name + "Title");
    }
}

void UpgradeButtonMediator::OnRegister() {
    Listen(view->dispatcher, UpgradeButtonEvent::Upgrade, &UpgradeButtonMediator::OnUpgrade);
    view->Unlock();
    Init();
}

void UpgradeButtonMediator::Init() {
    const std::shared_ptr<VehicleVo>& car = vehicleModel->CurrentVehicle();
    // Without a current car, or with one the player doesn't own, a fresh view stays at level -1,
    // and at that level `OnUpgrade` ignores clicks.
    if (!car) return;
    const std::shared_ptr<VehicleStateVo> owned = playerModel->GetVehicleById(car->Id);
    if (!owned) return;
    const int* level = owned->Updrages ? owned->Updrages->Find(view->Type()) : nullptr;
    if (!level) {
        view->SetLevel(0);
        return;
    }
    // The level has to be set before `NextPrice` is asked, since that reads it back from the view.
    // No price means there is nothing left to buy, and the button turns to its full state.
    view->SetLevel(*level);
    if (const std::optional<int> price = NextPrice())
        view->SetPrice(fmt::format("{}", *price));
    else
        view->SetDisabled(true);
}

std::optional<int> UpgradeButtonMediator::NextPrice() const {
    const std::shared_ptr<VehicleVo>& car = vehicleModel->CurrentVehicle();
    const UpgradeVo* table = car ? car->Upgrade(view->Type()) : nullptr;
    // Levels 0 to 2 have a next step; -1 (none shown yet) and 3 (the top) have none.
    if (!table || view->Level() < 0 || view->Level() >= kTopLevel) return std::nullopt;
    const int index = PriceIndex(*table, view->Level());
    // A table with fewer prices than steps ends early: with two prices, level 2 gives index 2,
    // which is past the end, and so no price.
    if (index >= static_cast<int>(table->PriceList.size())) return std::nullopt;
    return table->PriceList[index];
}

void UpgradeButtonMediator::OfferVideo() {
    Dispatch(GameEvent::PlayAudio, AudioClipType::InvalidClick);
    // The callback holds the dispatcher and not the mediator, so it can still run once the
    // mediator is gone. The dispatcher itself has to outlive the panel.
    Dispatcher& context = *dispatcher;
    screenModel->ShowEarnCoinPanel([&context] { OnConfirmEarnCoin(context); });
}

void UpgradeButtonMediator::OnUpgrade() {
    if (view->Disabled() || view->Level() < 0) return;
    const std::optional<int> price = NextPrice();
    if (!price) return;
    // This is only a check; the cash is taken in `OnConfirmPurchase`, so closing the panel costs
    // nothing.
    if (!playerModel->HasCash(*price)) {
        OfferVideo();
        return;
    }
    Dispatch(GameEvent::PlayAudio, AudioClipType::Click);
    const std::string name = Localisation::Text(EnumName(view->Type()));
    const std::string next = fmt::format("{}", view->Level() + 1);
    const std::string cost = fmt::format("{}", *price);
    screenModel->SetPanelName(PanelName::PurchaseUpgrade);
    // Clearing has to come before `SetOnConfirm`, or the new callback would go with the old ones.
    screenModel->ClearCallbacks();
    // The reference is tested when the panel confirms, not when it opens, so nothing is called
    // through an empty one.
    const Ref<UpgradeButtonMediator> self(this);
    screenModel->SetOnConfirm([self] {
        if (self) self->OnConfirmPurchase();
    });
    screenModel->SetTitle(Localised("UpgradeBuyTitle", {name, next}));
    screenModel->SetDescription(Localised("UpgradeBuyDescription", {name, next, cost}));
    screenModel->SetButtonLabel(cost);
    // The panel is opened last, when its name, callback and texts are all in place for it to read.
    Dispatch(ScreenEvent::OpenPanel, GameElement::PurchasePanel);
}

void UpgradeButtonMediator::OnConfirmPurchase() {
    const std::shared_ptr<VehicleVo>& car = vehicleModel->CurrentVehicle();
    const std::shared_ptr<VehicleStateVo> owned = car ? playerModel->GetVehicleById(car->Id) : nullptr;
    // Car, record and price are looked up afresh, because they may have changed while the panel
    // was open.
    const std::optional<int> price = NextPrice();
    if (!owned || !price) return;
    // `CashOut` decides whether the sale happens: when it fails, the record is left untouched.
    if (!playerModel->CashOut(*price)) {
        OfferVideo();
        return;
    }
    // A car without an upgrade record gets an empty one here, so that the level below has
    // somewhere to go.
    if (!owned->Updrages) owned->Updrages.emplace();
    const int* current = owned->Updrages->Find(view->Type());
    // A missing entry counts as level 0, so the first purchase stores 1.
    owned->Updrages->Set(view->Type(), (current ? *current : 0) + 1);
    // The save is asked for after both the payment and the new level, so that it can't hold one
    // without the other.
    Dispatch(GameEvent::SaveGame);
    Init();
}

void UpgradeShopView::Describe(Members& members) { members.Handler("OnBackClick", &UpgradeShopView::OnBackClick); }

void UpgradeShopMediator::OnRegister() {
    Listen(view->dispatcher, UpgradeShopEvent::Back, &UpgradeShopMediator::OnBack);
}

void UpgradeButtonMediator::OnConfirmEarnCoin(Dispatcher& context) {
    context.Dispatch(AdEvent::ShowRewardedAd, RewardType::Coin);
}

}  // namespace dustline
