#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "frame/types/GameTypes.h"
#include "mvc/View.h"
#include "screens/garage/CarPaint.h"

namespace dustline {

enum class GarageScreenEvent {
    Settings,
    Quit,
    AddSoftCurrency,
    AddHardCurrency,
    Messages,
    Profile,
    Next,
    Invalid,
    ResetColor,
    OtherGames
};

/// The garage's main menu over the stage: the player's coins, name and level, the shop tabs, and the ways on to
/// the level map, the settings and the other screens. Escape (the back key) asks whether to quit, unless a panel is
/// open over the hub.
class GarageScreenView : public View {
public:
    static constexpr const char* kPrivacyPanel = "GUI/PrivacyPolicyPanel";
    static constexpr const char* kPrivacyKey = "PrivacyPolicy";
    static constexpr float kUpgradeShift = 1;  // m that the garage camera moves aside for the upgrade tab
    static constexpr float kShiftRate = 4;     // share of the way a second

    ShopType selectedShop = ShopType::Car;
    Ref<Label> softCurrencyLabel;
    Ref<Label> hardCurrencyLabel;
    Ref<Label> messageCountLabel;  // its parent is the badge
    Ref<Label> usernameLabel;
    Ref<Label> levelLabel;
    Ref<Transform> content;  // one child per tab, in `ShopType` order
    Ref<Transform> buttons;  // one tab button each, in the same order; a button's first child marks it chosen
    Ref<Label> nextButtonLabel;
    std::vector<Ref<Image>> buttonIconList;  // dimmed with the start label while the car is not owned
    Color disabledColor{1, 1, 1, 0.5f};
    Ref<VehiclePaintView> vehiclePaint;

    void Describe(Members& members) override;

    void SetSoftCurrency(int coins);
    void SetHardCurrency(int amount);
    void SetMessageCount(int count);
    void SetLevel(int level);
    void SetUsername(const std::string& name);
    bool HasSelectedCar() const { return hasSelectedCar_; }
    void SetHasSelectedCar(bool owned);

    void OnChangeShopClick(int type);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    void ToggleTab(ShopType type, bool shown);
    /// Eases the garage camera aside while the upgrade tab is chosen, and back while the car tab is.
    void ShiftCamera();
    void OnSettingsClick() { dispatcher.Dispatch(GarageScreenEvent::Settings); }
    void OnAddSoftCurrencyClick() { dispatcher.Dispatch(GarageScreenEvent::AddSoftCurrency); }
    void OnAddHardCurrencyClick() { dispatcher.Dispatch(GarageScreenEvent::AddHardCurrency); }
    void OnMessagesClick() { dispatcher.Dispatch(GarageScreenEvent::Messages); }
    void OnProfileClick() { dispatcher.Dispatch(GarageScreenEvent::Profile); }
    void OnNextClick() { dispatcher.Dispatch(GarageScreenEvent::Next); }
    void OnOtherGamesClick() { dispatcher.Dispatch(GarageScreenEvent::OtherGames); }
    /// A panel (the quit question among them) or the privacy question lies over the hub.
    bool PanelOpen() const;

    bool hasSelectedCar_ = false;
    Ref<SceneObject> privacyPanel_;
    std::int64_t panelSeenFrame_ = -1;  // the last frame in which a panel lay over the hub
};

}  // namespace dustline
