/*
 * Holds what the game's screens and panels have to know about each other: which one is up, the
 * texts, icons and callbacks of a shared panel, and a few flags. The inline setters only store
 * their value and send no event, so a change is seen when somebody next reads it. Values stay
 * until they are set again, so a text or flag left by one panel is still there for the next.
 */
#pragma once

#include "frame/screen/IScreenModel.h"
#include "mvc/Dispatcher.h"
#include "mvc/Injection.h"

namespace dustline {

class ScreenModel final : public IScreenModel, public Injectable {
public:
    ScreenModel();

    // The current and the previous element are independent: setting the current one does not move
    // the old value into the previous, so whoever changes screens has to set both.
    GameElement Current() const override { return current_; }
    void SetCurrent(GameElement element) override { current_ = element; }
    GameElement Previous() const override { return previous_; }
    void SetPrevious(GameElement element) override { previous_ = element; }
    bool ShowSuccessAd() const override { return showSuccessAd_; }
    void SetShowSuccessAd(bool show) override { showSuccessAd_ = show; }
    bool RateUsAdviced() const override { return rateUsAdviced_; }
    void SetRateUsAdviced(bool advised) override { rateUsAdviced_ = advised; }
    // Returns the member itself, not a copy, so a later change of the callback shows through a
    // reference that is still held.
    const PanelCallback& OnConfirm() const override { return onConfirm_; }
    void SetOnConfirm(PanelCallback callback) override;
    const PanelCallback& OnCancel() const override { return onCancel_; }
    void SetOnCancel(PanelCallback callback) override;
    // The type is qualified because inside the class the plain name means this method, which hides
    // the enum. The same goes for Canvas below.
    dustline::PanelName PanelName() const override { return panelName_; }
    void SetPanelName(dustline::PanelName name) override { panelName_ = name; }
    bool FirstLevel() const override { return firstLevel_; }
    void SetFirstLevel(bool first) override { firstLevel_ = first; }
    const std::string& Title() const override { return title_; }
    void SetTitle(std::string title) override { title_ = std::move(title); }
    const std::string& Description() const override { return description_; }
    void SetDescription(std::string description) override { description_ = std::move(description); }
    const std::string& ButtonLabel() const override { return buttonLabel_; }
    void SetButtonLabel(std::string label) override { buttonLabel_ = std::move(label); }
    const std::string& ButtonIcon() const override { return buttonIcon_; }
    void SetButtonIcon(std::string icon) override { buttonIcon_ = std::move(icon); }
    const std::string& Icon() const override { return icon_; }
    void SetIcon(std::string icon) override { icon_ = std::move(icon); }
    bool LoadLevel() const override { return loadLevel_; }
    void SetLoadLevel(bool load) override { loadLevel_ = load; }
    bool HUDCounter() const override { return hudCounter_; }
    void SetHUDCounter(bool count) override { hudCounter_ = count; }
    const std::string& CancelButtonLabel() const override { return cancelButtonLabel_; }
    void SetCancelButtonLabel(std::string label) override { cancelButtonLabel_ = std::move(label); }
    const std::shared_ptr<Texture>& Sprite() const override { return sprite_; }
    void SetSprite(std::shared_ptr<Texture> sprite) override { sprite_ = std::move(sprite); }
    Ref<dustline::Canvas> Canvas() const override { return canvas_; }
    void SetCanvas(Ref<dustline::Canvas> canvas) override { canvas_ = canvas; }

    void ShowBasicAlert(std::string_view titleKey, std::string_view descriptionKey, std::string icon,
                        PanelCallback onConfirm) override;
    void ShowEarnCoinPanel(PanelCallback onConfirm, PanelCallback onCancel) override;
    void ClearCallbacks() override;
    // The two overloads differ in the second argument alone: a callback selects this one, a
    // `GameEvent` value the next.
    void ShowBuyFuelPanel(int price, PanelCallback onConfirm) override;
    void ShowBuyFuelPanel(int price, GameEvent afterPurchase) override;

private:
    Inject<Dispatcher> dispatcher_{this};
    GameElement current_ = GameElement::None;
    GameElement previous_ = GameElement::None;
    bool showSuccessAd_ = false;
    bool rateUsAdviced_ = false;
    PanelCallback onConfirm_;  // never empty: an empty callback becomes one that does nothing
    PanelCallback onCancel_;
    // The enum has no value for "none", so before the first set this reads as a real message,
    // RewardInfo.
    dustline::PanelName panelName_ = dustline::PanelName::RewardInfo;
    bool firstLevel_ = false;
    std::string title_;
    std::string description_;
    std::string buttonLabel_;
    std::string buttonIcon_;
    std::string icon_;
    bool loadLevel_ = false;
    bool hudCounter_ = false;
    std::string cancelButtonLabel_;
    std::shared_ptr<Texture> sprite_;
    Ref<dustline::Canvas> canvas_;
};

}  // namespace dustline
