#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "frame/events/GameEvent.h"
#include "frame/types/GameTypes.h"

namespace dustline {

class Canvas;
class Texture;

/// A panel's confirm or cancel action.
using PanelCallback = std::function<void()>;

/// The screen shown and the one before it, and what the opener of a panel hands to it: texts already in the player's
/// language, an icon's name and the two actions. Each field keeps the last opener's value.
class IScreenModel {
public:
    virtual ~IScreenModel() = default;

    virtual GameElement Current() const = 0;
    virtual void SetCurrent(GameElement element) = 0;
    /// Where `Back` leads.
    virtual GameElement Previous() const = 0;
    virtual void SetPrevious(GameElement element) = 0;
    virtual bool ShowSuccessAd() const = 0;
    virtual void SetShowSuccessAd(bool show) = 0;
    /// The rating panel was offered in this run of the app.
    virtual bool RateUsAdviced() const = 0;
    virtual void SetRateUsAdviced(bool advised) = 0;
    virtual const PanelCallback& OnConfirm() const = 0;
    virtual void SetOnConfirm(PanelCallback callback) = 0;
    virtual const PanelCallback& OnCancel() const = 0;
    virtual void SetOnCancel(PanelCallback callback) = 0;
    virtual dustline::PanelName PanelName() const = 0;
    virtual void SetPanelName(dustline::PanelName name) = 0;
    /// A level was started before a control scheme was picked.
    virtual bool FirstLevel() const = 0;
    virtual void SetFirstLevel(bool first) = 0;
    virtual const std::string& Title() const = 0;
    virtual void SetTitle(std::string title) = 0;
    virtual const std::string& Description() const = 0;
    virtual void SetDescription(std::string description) = 0;
    virtual const std::string& ButtonLabel() const = 0;
    virtual void SetButtonLabel(std::string label) = 0;
    virtual const std::string& ButtonIcon() const = 0;
    virtual void SetButtonIcon(std::string icon) = 0;
    /// The name of the panel's icon picture, "infoIcon" and the like.
    virtual const std::string& Icon() const = 0;
    virtual void SetIcon(std::string icon) = 0;
    virtual bool LoadLevel() const = 0;
    virtual void SetLoadLevel(bool load) = 0;
    /// The HUD counts 3-2-1 before it lets the car go.
    virtual bool HUDCounter() const = 0;
    virtual void SetHUDCounter(bool count) = 0;
    virtual const std::string& CancelButtonLabel() const = 0;
    virtual void SetCancelButtonLabel(std::string label) = 0;
    /// The in-house advert's picture.
    virtual const std::shared_ptr<Texture>& Sprite() const = 0;
    virtual void SetSprite(std::shared_ptr<Texture> sprite) = 0;
    /// The main canvas, which the screen manager stores.
    virtual Ref<dustline::Canvas> Canvas() const = 0;
    virtual void SetCanvas(Ref<dustline::Canvas> canvas) = 0;

    /// Opens the two-button confirm panel with the texts of the keys, "ConfirmButton" and "ThanksButton"; cancel does
    /// nothing. Without an icon, "infoIcon"; without a callback, confirm does nothing too.
    virtual void ShowBasicAlert(std::string_view titleKey, std::string_view descriptionKey,
                                std::string icon = "infoIcon", PanelCallback onConfirm = {}) = 0;
    /// Offers a rewarded video for coins; a missing action does nothing.
    virtual void ShowEarnCoinPanel(PanelCallback onConfirm = {}, PanelCallback onCancel = {}) = 0;
    /// Both actions do nothing.
    virtual void ClearCallbacks() = 0;
    /// Offers fuel for `price`; cancel returns to the garage.
    virtual void ShowBuyFuelPanel(int price, PanelCallback onConfirm) = 0;
    /// The same; confirm sends `GameEvent::BuyFuel` with `afterPurchase`.
    virtual void ShowBuyFuelPanel(int price, GameEvent afterPurchase) = 0;
};

}  // namespace dustline
