/*
 * Binds the panels' fields and click handlers by name and holds the helpers that put texts and
 * icons into them. The views decide nothing themselves: a click or the Escape key becomes an event
 * on the view's dispatcher, and whoever listens acts on it. The helpers accept missing labels and
 * icons, so a panel may leave some of them out.
 */
#include "screens/panels/PanelViews.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/scene/Members.h"
#include "engine/ui/RectLayout.h"
#include "frame/events/PanelEvents.h"

namespace dustline {
namespace {

const Registered<AlertPanelView> kAlertPanelView;
const Registered<RewardPanelView> kRewardPanelView;
const Registered<ConfirmPanelView> kConfirmPanelView;
const Registered<PurchasePanelView> kPurchasePanelView;
const Registered<WatchAdPanelView> kWatchAdPanelView;
const Registered<FillTankPanelView> kFillTankPanelView;
const Registered<AdPanelView> kAdPanelView;

// `V` needs both methods under exactly these names, accessible from here; otherwise the call does
// not compile.
template <class V>
void TwoButtons(Members& members) {
    members.Handler("OnConfirmClick", &V::OnConfirmClick);
    members.Handler("OnCancelClick", &V::OnCancelClick);
}

}  // namespace

// A name such as "coin" is looked up as "GUI/Sprites/coin". An empty name means that no icon was
// asked for, so it returns without a warning.
void ShowIcon(const Ref<Image>& icon, const std::string& name) {
    if (!icon || name.empty()) return;
    // An unknown name leaves the panel's own picture rather than an empty white square.
    std::shared_ptr<Texture> picture = Assets::TryLoad<Texture>("GUI/Sprites/" + name);
    if (!picture) {
        Log::Warning("a panel's icon \"{}\" is not among GUI/Sprites; it keeps its own", name);
        return;
    }
    // The picture is set before the resize, so that the native size is read with the new picture
    // in place and not the old one.
    icon->sprite = std::move(picture);
    if (const Ref<RectLayout> rect = icon->Owner().Get<RectLayout>()) rect->SetSize(icon->NativeSize());
}

// Unlike an empty icon name, an empty text is written too, and so clears what the label showed
// before.
void ShowText(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void AlertPanelView::Describe(Members& members) {
    members.Field("TitleLabel", TitleLabel);
    members.Field("DescriptionLabel", DescriptionLabel);
    members.Field("ButtonText", ButtonText);
    members.Field("Icon", Icon);
    members.Handler("OnButtonClick", &AlertPanelView::OnButtonClick);
}

// An alert has a single answer, so Escape sends the same event as a click and does not cancel
// anything.
void AlertPanelView::OnUpdate() {
    if (Input::KeyPressed(Key::Escape)) dispatcher.Dispatch(AlertPanelEvent::Click);
}

// This panel has a confirm handler and no cancel, so it does not use `TwoButtons`.
void RewardPanelView::Describe(Members& members) {
    members.Field("DescriptionLabel", DescriptionLabel);
    members.Handler("OnConfirmClick", &RewardPanelView::OnConfirmClick);
}

void ConfirmPanelView::Describe(Members& members) {
    members.Field("TitleLabel", TitleLabel);
    members.Field("DescriptionLabel", DescriptionLabel);
    members.Field("CancelButtonText", CancelButtonText);
    members.Field("ConfirmButtonText", ConfirmButtonText);
    members.Field("Icon", Icon);
    TwoButtons<ConfirmPanelView>(members);
}

// With two answers to choose from, Escape takes the cancelling one, so the key never confirms by
// accident.
void ConfirmPanelView::OnUpdate() {
    if (Input::KeyPressed(Key::Escape)) dispatcher.Dispatch(ConfirmPanelEvent::Cancel);
}

void PurchasePanelView::Describe(Members& members) {
    members.Field("TitleLabel", TitleLabel);
    members.Field("DescriptionLabel", DescriptionLabel);
    members.Field("ConfirmButtonText", ConfirmButtonText);
    TwoButtons<PurchasePanelView>(members);
}

// No fields are bound here, so this panel's texts are not set through its view.
void WatchAdPanelView::Describe(Members& members) { TwoButtons<WatchAdPanelView>(members); }

void FillTankPanelView::Describe(Members& members) {
    members.Field("ConfirmLabel", ConfirmLabel);
    TwoButtons<FillTankPanelView>(members);
}

void AdPanelView::Describe(Members& members) {
    members.Field("Image", Image);
    TwoButtons<AdPanelView>(members);
}

// Both answers of this panel share one event and differ in the value sent with it; Escape sends
// `Cancel`.
void AdPanelView::OnUpdate() {
    if (Input::KeyPressed(Key::Escape)) dispatcher.Dispatch(ResultEvent, Cancel);
}

}  // namespace dustline
