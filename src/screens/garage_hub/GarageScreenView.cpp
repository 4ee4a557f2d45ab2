/*
 * Shows the player's figures and the shop tabs, and turns clicks and Escape into events on its
 * dispatcher for the mediator to act on. The mediator pushes values in through the setters, and
 * the flag from SetHasSelectedCar decides whether a tab click switches the tab or raises Invalid.
 * The first frame opens the tab in selectedShop and asks for privacy consent if none is stored.
 * Each later update checks for Escape and eases the camera to suit the chosen tab.
 */
#include "screens/garage_hub/GarageScreenView.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/localisation/Localisation.h"
#include "engine/render/Camera.h"
#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/storage/Preferences.h"
#include "frame/screen/ScreenManager.h"
#include "screens/garage/GarageCameraController.h"
#include "screens/widgets/Layouts.h"

namespace dustline {
namespace {

const Registered<GarageScreenView> kGarageScreenView;

// The label's parent is the box around the number. It is resized after the text is set, so that it
// fits the new amount and not the one before. A missing label, parent or resize component is
// passed over.
void WriteCurrency(const Ref<Label>& label, int amount) {
    if (!label) return;
    label->SetText(fmt::format("{}", amount));
    if (const Ref<SceneObject> box = label->Owner().Parent()) {
        if (Ref<VerticalResizeByChildren> resize = box->Get<VerticalResizeByChildren>()) resize->Resize();
    }
}

}  // namespace

void GarageScreenView::Describe(Members& members) {
    members.Field("SelectedShop", selectedShop);
    members.Field("SoftCurrencyLabel", softCurrencyLabel);
    members.Field("HardCurrencyLabel", hardCurrencyLabel);
    members.Field("MessageCountLabel", messageCountLabel);
    members.Field("UsernameLabel", usernameLabel);
    members.Field("LevelLabel", levelLabel);
    members.Field("Content", content);
    members.Field("Buttons", buttons);
    members.Field("NextButtonLabel", nextButtonLabel);
    members.Field("ButtonIconList", buttonIconList);
    members.Field("DisabledColor", disabledColor);
    members.Handler("OnSettingsClick", &GarageScreenView::OnSettingsClick);
    members.Handler("OnAddSoftCurrencyClick", &GarageScreenView::OnAddSoftCurrencyClick);
    members.Handler("OnAddHardCurrencyClick", &GarageScreenView::OnAddHardCurrencyClick);
    members.Handler("OnMessagesClick", &GarageScreenView::OnMessagesClick);
    members.Handler("OnProfileClick", &GarageScreenView::OnProfileClick);
    members.Handler("OnNextClick", &GarageScreenView::OnNextClick);
    members.Handler("OnOtherGamesClick", &GarageScreenView::OnOtherGamesClick);
    members.Handler("OnChangeShopClick", &GarageScreenView::OnChangeShopClick);
}

void GarageScreenView::SetSoftCurrency(int coins) { WriteCurrency(softCurrencyLabel, coins); }

void GarageScreenView::SetHardCurrency(int amount) { WriteCurrency(hardCurrencyLabel, amount); }

void GarageScreenView::SetMessageCount(int count) {
    if (!messageCountLabel) return;
    messageCountLabel->SetText(fmt::format("{}", count));
    // At 0 the whole badge goes, not just the number.
    if (const Ref<SceneObject> badge = messageCountLabel->Owner().Parent()) badge->SetActive(count > 0);
}

void GarageScreenView::SetLevel(int level) {
    if (levelLabel) levelLabel->SetText(fmt::format("{}", level));
}

void GarageScreenView::SetUsername(const std::string& name) {
    if (usernameLabel) usernameLabel->SetText(name);
}

// The flag gates OnChangeShopClick, while the tint is display alone: the dimmed start button still
// raises Next. With the default disabledColor, dimming keeps the white and halves the alpha.
void GarageScreenView::SetHasSelectedCar(bool owned) {
    hasSelectedCar_ = owned;
    const Color tint = owned ? kWhite : disabledColor;
    if (nextButtonLabel) nextButtonLabel->color = tint;
    for (const Ref<Image>& icon : buttonIconList) {
        if (icon) icon->color = tint;
    }
}

// Page and button are looked up apart, so either may be missing without stopping the other. The
// button itself stays active and clickable; just its first child, the mark, is switched.
void GarageScreenView::ToggleTab(ShopType type, bool shown) {
    const int index = static_cast<int>(type);
    if (content && index < content->ChildCount()) content->Child(index).Owner().SetActive(shown);
    if (buttons && index < buttons->ChildCount()) {
        Transform& button = buttons->Child(index);
        if (button.ChildCount() > 0) button.Child(0).Owner().SetActive(shown);
    }
}

void GarageScreenView::OnFirstFrame() {
    if (const Ref<SceneObject> painter = Scenes::Find("VehiclePainter"))
        vehiclePaint = painter->Get<VehiclePaintView>();
    // Pages the scene left active are closed first, so that the chosen one is the one page left
    // open.
    if (content) {
        for (int index = 0; index < content->ChildCount(); ++index) ToggleTab(static_cast<ShopType>(index), false);
    }
    ToggleTab(selectedShop, true);
    // 0 is also the default for a missing entry, so a player who has not answered yet is asked.
    if (Preferences::GetInt(kPrivacyKey, 0) != 0) return;
    const std::shared_ptr<Template> panel = Assets::TryLoad<Template>(kPrivacyPanel);
    if (!panel) {
        Log::Warning("There is no {} to ask for the privacy consent", kPrivacyPanel);
        return;
    }
    // Over the hub, and gone with it: the next hub asks again until the player has answered.
    privacyPanel_ = &Instantiate(*panel, Ref<Transform>(&GetTransform()));
}

void GarageScreenView::OnChangeShopClick(int type) {
    // Without an owned car the open tab stays as it is, and the mediator answers Invalid with a
    // sound.
    if (!hasSelectedCar_) {
        dispatcher.Dispatch(GarageScreenEvent::Invalid);
        return;
    }
    const auto chosen = static_cast<ShopType>(type);
    // The old tab is closed while selectedShop still names it. Clicking the open tab closes and
    // reopens it, so it ends up open.
    ToggleTab(selectedShop, false);
    selectedShop = chosen;
    ToggleTab(selectedShop, true);
    // The mediator answers by calling CarPaint::Restore on the current car.
    if (chosen == ShopType::Car) dispatcher.Dispatch(GarageScreenEvent::ResetColor);
}

// Nothing in this class resets privacyPanel_, so the question counts as open for as long as the
// reference tests true. In the manager's container, inactive panels do not count.
bool GarageScreenView::PanelOpen() const {
    if (privacyPanel_) return true;
    const Ref<ScreenManager> manager = Scenes::FindComponent<ScreenManager>();
    if (!manager || !manager->PanelContainer) return false;
    for (const Transform* panel : manager->PanelContainer->Children()) {
        if (panel->Owner().Active()) return true;
    }
    return false;
}

void GarageScreenView::OnUpdate() {
    // A panel that Escape closes in this frame may already be gone, whichever of the two updates first: the hub
    // keeps counting it as open until the next frame, so one press never both closes a panel and asks again.
    const bool panelOpen = PanelOpen();
    const std::int64_t frame = Time::FrameCount();
    if (panelOpen) panelSeenFrame_ = frame;
    // If a panel was last seen in frame 100 and is gone in 101, the difference is 1 and Escape is
    // still ignored; from frame 102 on it raises Quit. The test for >= 0 keeps the starting value
    // -1 from passing for a panel seen just before frame 0.
    const bool panelJustClosed = panelSeenFrame_ >= 0 && frame - panelSeenFrame_ <= 1;
    if (Input::KeyPressed(Key::Escape) && !panelOpen && !panelJustClosed) dispatcher.Dispatch(GarageScreenEvent::Quit);
    ShiftCamera();
}

void GarageScreenView::ShiftCamera() {
    // On the other tabs the shift stays where it was last left.
    if (selectedShop != ShopType::Car && selectedShop != ShopType::Upgrade) return;
    const Ref<Camera> camera = Camera::Main();
    // The controller sits on the camera's parent, so a camera without one cannot be shifted.
    if (!camera || !camera->Owner().Parent()) return;
    const Ref<GarageCameraController> rig = camera->Owner().Parent()->Get<GarageCameraController>();
    if (!rig) return;
    // The upgrade list stands on one side, so the car moves over to the other: left, or right where the hub is
    // turned round for a language read from the right.
    float target = 0;
    if (selectedShop == ShopType::Upgrade) target = Localisation::IsRightToLeft() ? kUpgradeShift : -kUpgradeShift;
    // Covers a share of the remaining way each frame: with a delta of 0.05 s the share is 0.2, so
    // a shift from 0 towards -1 goes to -0.2 and then -0.36. Capping the share at 1 makes a frame
    // longer than 0.25 s land on the target instead of passing it.
    rig->xShift += (target - rig->xShift) * std::min(1.0f, kShiftRate * Time::Delta());
}

}  // namespace dustline
