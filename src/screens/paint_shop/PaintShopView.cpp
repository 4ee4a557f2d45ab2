/*
 * Turns taps on the paint tab into events and decides whether the buy button is offered. A tapped
 * colour is sent out first, then its index, and last the button's lock is looked at. The locks
 * themselves are set elsewhere, so the view reads their state from the scene and keeps no list of
 * purchases.
 */
#include "screens/paint_shop/PaintShopView.h"

#include <fmt/core.h>

#include "engine/core/TextFormat.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "frame/config/GameConfig.h"

namespace dustline {
namespace {

const Registered<PaintShopView> kPaintShopView;

// The lock's place among a colour button's children; a button with fewer than two children counts
// as having no lock.
constexpr int kLockChild = 1;
constexpr const char* kColorButtonName = "ColorButton";

}  // namespace

void PaintShopView::Describe(Members& members) {
    members.Field("ContentContainer", contentContainer);
    members.Field("PaintButton", paintButton);
    members.Field("PriceLabel", priceLabel);
    members.Field("ColorList", colorList);
    members.Handler("OnChangeColor", &PaintShopView::OnChangeColor);
    members.Handler("OnPaintClick", &PaintShopView::OnPaintClick);
    members.Handler("OnPreClick", &PaintShopView::OnPreClick);
    members.Handler("OnNextClick", &PaintShopView::OnNextClick);
    members.Handler("OnSwipe", &PaintShopView::OnSwipe);
}

void PaintShopView::OnFirstFrame() {
    if (priceLabel) priceLabel->SetText(fmt::format("{}", GameConfig::Get().PaintPrice));
}

// Colours and buttons are checked separately, since their numbers may differ. With 12 colours and
// 10 buttons, index 11 still previews its colour but leaves the buy button as it was.
void PaintShopView::OnChangeColor(int index) {
    if (index < 0 || index >= static_cast<int>(colorList.size())) return;
    dispatcher.Dispatch(PaintShopEvent::ChangeColor, colorList[index]);
    dispatcher.Dispatch(PaintShopEvent::GetColorIndex, index);
    const std::vector<Ref<SceneObject>> buttons = ColorButtons();
    if (index < static_cast<int>(buttons.size())) CheckColorBuy(*buttons[index]);
}

std::vector<Ref<SceneObject>> PaintShopView::ColorButtons() const {
    std::vector<Ref<SceneObject>> found;
    if (!contentContainer) return found;
    for (SceneObject* object : contentContainer->Owner().Tree()) {
        // Part of the name is enough, so "ColorButton (3)" counts too, while the test for a button
        // leaves out other objects with such a name.
        if (Contains(object->Name(), kColorButtonName) && object->Get<Button>()) found.emplace_back(object);
    }
    return found;
}

void PaintShopView::CheckColorBuy(const SceneObject& colorButton) {
    if (!paintButton) return;
    const Transform& button = colorButton.GetTransform();
    paintButton->SetActive(button.ChildCount() > kLockChild && button.Child(kLockChild).Owner().ActiveSelf());
}

// Sends the same two events as `OnNextClick`; the second makes the mediator load the car's record
// again and redo the marks.
void PaintShopView::OnPreClick() {
    dispatcher.Dispatch(PaintShopEvent::PlaySound);
    dispatcher.Dispatch(PaintShopEvent::CheckIfUserBought);
}

void PaintShopView::OnNextClick() {
    dispatcher.Dispatch(PaintShopEvent::PlaySound);
    dispatcher.Dispatch(PaintShopEvent::CheckIfUserBought);
}

// A positive movement means back; zero counts as forward.
void PaintShopView::OnSwipe(float movement) {
    if (movement > 0)
        OnPreClick();
    else
        OnNextClick();
}

}  // namespace dustline
