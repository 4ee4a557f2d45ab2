#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "frame/events/PanelEvents.h"
#include "mvc/View.h"

namespace dustline {

/// The answers of a two-button panel, on its own dispatcher.
enum class ConfirmPanelEvent { Cancel, Confirm };

/// A one-button panel as its mediator sees it; a layout shows what it has room for.
class IAlertPanelView {
public:
    virtual Dispatcher& Events() = 0;
    virtual void SetTitle(const std::string& text) = 0;
    virtual void SetDescription(const std::string& text) = 0;
    virtual void SetButtonLabel(const std::string& text) = 0;
    virtual void SetIconName(const std::string& name) = 0;

protected:
    ~IAlertPanelView() = default;
};

/// A two-button panel as its mediator sees it.
class IConfirmPanelView {
public:
    virtual Dispatcher& Events() = 0;
    virtual void SetTitle(const std::string& text) = 0;
    virtual void SetDescription(const std::string& text) = 0;
    virtual void SetConfirmButtonLabel(const std::string& text) = 0;
    virtual void SetCancelButtonLabel(const std::string& text) = 0;
    virtual void SetIconName(const std::string& name) = 0;

protected:
    ~IConfirmPanelView() = default;
};

/// Puts the picture "GUI/Sprites/<name>" into the image at the picture's own size; an unknown name empties it.
void ShowIcon(const Ref<Image>& icon, const std::string& name);
void ShowText(const Ref<Label>& label, const std::string& text);

/// A message with an icon and one button; Escape answers it too.
class AlertPanelView final : public View, public IAlertPanelView {
public:
    Ref<Label> TitleLabel, DescriptionLabel, ButtonText;
    Ref<Image> Icon;

    void Describe(Members& members) override;
    Dispatcher& Events() override { return dispatcher; }
    void SetTitle(const std::string& text) override { ShowText(TitleLabel, text); }
    void SetDescription(const std::string& text) override { ShowText(DescriptionLabel, text); }
    void SetButtonLabel(const std::string& text) override { ShowText(ButtonText, text); }
    void SetIconName(const std::string& name) override { ShowIcon(Icon, name); }

    void OnButtonClick() { dispatcher.Dispatch(AlertPanelEvent::Click); }

private:
    void OnUpdate() override;
};

/// The coins just earned; its title, button and icon are its template's own.
class RewardPanelView final : public View, public IAlertPanelView {
public:
    Ref<Label> DescriptionLabel;

    void Describe(Members& members) override;
    Dispatcher& Events() override { return dispatcher; }
    void SetTitle(const std::string&) override {}
    void SetDescription(const std::string& text) override { ShowText(DescriptionLabel, text); }
    void SetButtonLabel(const std::string&) override {}
    void SetIconName(const std::string&) override {}

    // The template's buttons call these.
    void OnConfirmClick() { dispatcher.Dispatch(AlertPanelEvent::Click); }
};

/// A question with an icon and two buttons; Escape cancels.
class ConfirmPanelView final : public View, public IConfirmPanelView {
public:
    Ref<Label> TitleLabel, DescriptionLabel, CancelButtonText, ConfirmButtonText;
    Ref<Image> Icon;

    void Describe(Members& members) override;
    Dispatcher& Events() override { return dispatcher; }
    void SetTitle(const std::string& text) override { ShowText(TitleLabel, text); }
    void SetDescription(const std::string& text) override { ShowText(DescriptionLabel, text); }
    void SetConfirmButtonLabel(const std::string& text) override { ShowText(ConfirmButtonText, text); }
    void SetCancelButtonLabel(const std::string& text) override { ShowText(CancelButtonText, text); }
    void SetIconName(const std::string& name) override { ShowIcon(Icon, name); }

    void OnConfirmClick() { dispatcher.Dispatch(ConfirmPanelEvent::Confirm); }
    void OnCancelClick() { dispatcher.Dispatch(ConfirmPanelEvent::Cancel); }

private:
    void OnUpdate() override;
};

/// Something to buy: what, and its price on the buy button.
class PurchasePanelView final : public View, public IConfirmPanelView {
public:
    Ref<Label> TitleLabel, DescriptionLabel, ConfirmButtonText;

    void Describe(Members& members) override;
    Dispatcher& Events() override { return dispatcher; }
    void SetTitle(const std::string& text) override { ShowText(TitleLabel, text); }
    void SetDescription(const std::string& text) override { ShowText(DescriptionLabel, text); }
    void SetConfirmButtonLabel(const std::string& text) override { ShowText(ConfirmButtonText, text); }
    void SetCancelButtonLabel(const std::string&) override {}
    void SetIconName(const std::string&) override {}

    // The template's buttons call these.
    void OnConfirmClick() { dispatcher.Dispatch(ConfirmPanelEvent::Confirm); }
    void OnCancelClick() { dispatcher.Dispatch(ConfirmPanelEvent::Cancel); }
};

/// The offer of coins for a video; its texts are its template's own.
class WatchAdPanelView final : public View, public IConfirmPanelView {
public:
    void Describe(Members& members) override;
    Dispatcher& Events() override { return dispatcher; }
    void SetTitle(const std::string&) override {}
    void SetDescription(const std::string&) override {}
    void SetConfirmButtonLabel(const std::string&) override {}
    void SetCancelButtonLabel(const std::string&) override {}
    void SetIconName(const std::string&) override {}

    // The template's buttons call these.
    void OnConfirmClick() { dispatcher.Dispatch(ConfirmPanelEvent::Confirm); }
    void OnCancelClick() { dispatcher.Dispatch(ConfirmPanelEvent::Cancel); }
};

/// Fuel for coins: the price on the fill button.
class FillTankPanelView final : public View, public IConfirmPanelView {
public:
    Ref<Label> ConfirmLabel;

    void Describe(Members& members) override;
    Dispatcher& Events() override { return dispatcher; }
    void SetTitle(const std::string&) override {}
    void SetDescription(const std::string&) override {}
    void SetConfirmButtonLabel(const std::string& text) override { ShowText(ConfirmLabel, text); }
    void SetCancelButtonLabel(const std::string&) override {}
    void SetIconName(const std::string&) override {}

    // The template's buttons call these.
    void OnConfirmClick() { dispatcher.Dispatch(ConfirmPanelEvent::Confirm); }
    void OnCancelClick() { dispatcher.Dispatch(ConfirmPanelEvent::Cancel); }
};

/// An in-house advert's picture, to follow or to close; Escape closes.
class AdPanelView final : public View {
public:
    static constexpr const char* ResultEvent = "RESULT_EVENT";
    static constexpr std::int16_t Confirm = 0;
    static constexpr std::int16_t Cancel = 1;

    Ref<dustline::Image> Image;

    void Describe(Members& members) override;

    void OnConfirmClick() { dispatcher.Dispatch(ResultEvent, Confirm); }
    void OnCancelClick() { dispatcher.Dispatch(ResultEvent, Cancel); }

private:
    void OnUpdate() override;
};

}  // namespace dustline
