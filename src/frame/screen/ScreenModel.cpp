/*
 * Fills the fields that a panel reads and then dispatches `OpenPanel`. The dispatch comes last, so
 * the texts and actions are in place before the panel is made. The two actions are never empty, so
 * a panel can call them without a check.
 */
#include "frame/screen/ScreenModel.h"

#include "engine/localisation/Localisation.h"

namespace dustline {
namespace {

const PanelCallback& Nothing() {
    // One shared action, made on first use, stands in for every missing callback.
    static const PanelCallback nothing = [] {};
    return nothing;
}

PanelCallback OrNothing(PanelCallback callback) {
    // Calling an empty `std::function` throws `std::bad_function_call`; the replacement makes the
    // call harmless.
    if (!callback) return Nothing();
    return callback;
}

}  // namespace

ScreenModel::ScreenModel() : onConfirm_(Nothing()), onCancel_(Nothing()) {}

void ScreenModel::SetOnConfirm(PanelCallback callback) { onConfirm_ = OrNothing(std::move(callback)); }
void ScreenModel::SetOnCancel(PanelCallback callback) { onCancel_ = OrNothing(std::move(callback)); }

void ScreenModel::ShowBasicAlert(std::string_view titleKey, std::string_view descriptionKey, std::string icon,
                                 PanelCallback onConfirm) {
    SetOnConfirm(std::move(onConfirm));
    // Replaces the cancel action of the panel opened before, which would otherwise still be stored
    // here.
    SetOnCancel({});
    icon_ = std::move(icon);
    title_ = Localisation::Text(titleKey);
    description_ = Localisation::Text(descriptionKey);
    buttonLabel_ = Localisation::Text("ConfirmButton");
    cancelButtonLabel_ = Localisation::Text("ThanksButton");
    dispatcher_->Dispatch(ScreenEvent::OpenPanel, GameElement::ConfirmPanel);
}

void ScreenModel::ShowEarnCoinPanel(PanelCallback onConfirm, PanelCallback onCancel) {
    SetOnConfirm(std::move(onConfirm));
    SetOnCancel(std::move(onCancel));
    panelName_ = dustline::PanelName::WatchVideo;
    dispatcher_->Dispatch(ScreenEvent::OpenPanel, GameElement::WatchAdPanel);
}

void ScreenModel::ClearCallbacks() {
    SetOnConfirm({});
    SetOnCancel({});
}

void ScreenModel::ShowBuyFuelPanel(int price, PanelCallback onConfirm) {
    SetOnConfirm(std::move(onConfirm));
    // Captures `this`, so a copy of the callback must not be called after the model is gone.
    SetOnCancel([this] { dispatcher_->Dispatch(GameEvent::LoadGarage); });
    panelName_ = dustline::PanelName::BuyFuel;
    // The price itself is the button's text: 50 becomes "50", with no unit or grouping.
    buttonLabel_ = std::to_string(price);
    dispatcher_->Dispatch(ScreenEvent::OpenPanel, GameElement::FillTankPanel);
}

void ScreenModel::ShowBuyFuelPanel(int price, GameEvent afterPurchase) {
    // The event is captured by value, since the callback runs long after this call has returned.
    ShowBuyFuelPanel(price, [this, afterPurchase] { dispatcher_->Dispatch(GameEvent::BuyFuel, afterPurchase); });
}

}  // namespace dustline
