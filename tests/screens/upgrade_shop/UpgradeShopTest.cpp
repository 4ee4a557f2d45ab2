/*
 * Checks how the upgrade tab of the garage hub sells levels. OpenTab fills the player's record,
 * builds the hub under a root with its own context, and keeps the buttons it finds by type. A test
 * then presses a button through its click handler, reads the offered panel from the screen model
 * and runs the confirm callback. Coins, levels, labels and save events show what that purchase
 * did.
 */
#include "engine/assets/Assets.h"
#include "engine/scene/Template.h"
#include "frame/player/VehicleStateVo.h"
#include "frame/screen/IScreenModel.h"
#include "frame/vehicle/VehicleVo.h"
#include "screens/GarageSceneTest.h"
#include "screens/upgrade_shop/UpgradeShopViews.h"

namespace dustline {
namespace {

/// The upgrade tab's buttons sell only where a context binds them, as the garage's test scenes do.
class UpgradeTabTestContext : public Context {
public:
    using Context::Context;

protected:
    void MapBindings() override {
        Mediate<UpgradeShopView, UpgradeShopMediator>();
        Mediate<UpgradeButtonView, UpgradeButtonMediator>();
    }
};
class UpgradeTabTestBootstrap : public Bootstrap<UpgradeTabTestContext> {};
// Registration lets the scene text in OpenTab name this bootstrap as a component.
const Registered<UpgradeTabTestBootstrap> kUpgradeTabTestBootstrap;

class UpgradeShopTest : public GarageSceneTest {
protected:
    /// The hub's upgrade tab under a context of its own, for the car on show at an engine level of 1.
    bool OpenTab(int coins) {
        if (!OpenGarage()) return false;
        Get<IPlayerModel>().SetCoin(coins);
        // The record is the player model's own object, so a purchase made through the model shows
        // up in EngineLevel without fetching it again.
        state_ = Get<IPlayerModel>().GetVehicleById(Get<IVehicleModel>().CurrentVehicle()->Id);
        state_->Updrages->Set(UpgradeType::Engine, 1);
        // Level 3 is full, so the brakes button stands for a type with nothing left to sell.
        state_->Updrages->Set(UpgradeType::Brakes, 3);
        SceneObject& root = Build(R"({"name": "UpgradeTest", "components": {"UpgradeTabTestBootstrap": {}}})");
        // The hub has to hang below the root, since the root carries the context that binds its
        // buttons.
        SceneObject& hub =
            Instantiate(*Assets::Load<Template>("GUI/GarageScreen"), Ref<Transform>(&root.GetTransform()));
        // The tab is chosen before the first frame runs, so the hub starts on it.
        hub.Get<GarageScreenView>()->selectedShop = ShopType::Upgrade;
        RunFrames(2);
        // The type serves as the index, so its value must lie between 0 and 3.
        for (const Ref<UpgradeButtonView>& button : root.GetAllInChildren<UpgradeButtonView>(Search::All))
            buttons_[static_cast<int>(button->Type())] = button;
        return buttons_[0] && buttons_[3];
    }
    Ref<UpgradeButtonView> Button(UpgradeType type) const { return buttons_[static_cast<int>(type)]; }
    int EngineLevel() const { return *state_->Updrages->Find(UpgradeType::Engine); }
    // Prices are indexed by the level they lead to: entry 2 pays for the step from 1 to 2, entry 3
    // for the step from 2 to 3.
    const std::vector<int>& EnginePrices() const {
        return Get<IVehicleModel>().CurrentVehicle()->Upgrade(UpgradeType::Engine)->PriceList;
    }

    std::shared_ptr<VehicleStateVo> state_;
    Ref<UpgradeButtonView> buttons_[4];
};

TEST_F(UpgradeShopTest, TheNextLevelIsSoldThroughThePurchasePanelUntilTheTypeIsFull) {
    ASSERT_TRUE(OpenTab(5000));
    const Ref<UpgradeButtonView> engine = Button(UpgradeType::Engine);
    const int step = EnginePrices()[2];  // from level 1 to 2; level 0's price comes first
    EXPECT_EQ(engine->Level(), 1);
    EXPECT_EQ(engine->priceLabel->Text(), std::to_string(step));
    EXPECT_FALSE(engine->lockMark->ActiveSelf()) << "a bound button is unlocked";
    EXPECT_TRUE(Button(UpgradeType::Brakes)->Disabled());
    EXPECT_EQ(Button(UpgradeType::Brakes)->priceLabel->Text(), "Full");
    EXPECT_FALSE(Button(UpgradeType::Brakes)->coinIcon->Owner().ActiveSelf());

    // Both lists fill as events arrive, so they are taken before the first press.
    std::vector<GameElement>& panels = Payloads<GameElement>(ScreenEvent::OpenPanel);
    std::vector<GameEvent>& saves = Hear({GameEvent::SaveGame});
    Button(UpgradeType::Brakes)->CallHandler("OnUpgradeClick", Json());
    EXPECT_TRUE(panels.empty()) << "a full type sells nothing";
    engine->CallHandler("OnUpgradeClick", Json());
    ASSERT_EQ(panels, std::vector<GameElement>{GameElement::PurchasePanel});
    IScreenModel& screen = Get<IScreenModel>();
    EXPECT_EQ(screen.PanelName(), PanelName::PurchaseUpgrade);
    EXPECT_EQ(screen.Title(), "Engine level 2");
    EXPECT_EQ(screen.ButtonLabel(), std::to_string(step));
    EXPECT_NE(screen.Description().find(std::to_string(step)), std::string::npos);
    // The first pair of parentheses fetches the callback, the second runs it.
    screen.OnConfirm()();
    EXPECT_EQ(Get<IPlayerModel>().Coin(), 5000 - step);
    EXPECT_EQ(EngineLevel(), 2);
    EXPECT_EQ(saves.size(), 1u);
    EXPECT_EQ(engine->priceLabel->Text(), std::to_string(EnginePrices()[3]));
    EXPECT_EQ(engine->Level(), 2);

    // The second press makes a new offer, so the callback is fetched again. It buys level 3, the
    // last one.
    engine->CallHandler("OnUpgradeClick", Json());
    screen.OnConfirm()();
    EXPECT_EQ(EngineLevel(), 3);
    EXPECT_TRUE(engine->Disabled());
    EXPECT_EQ(engine->priceLabel->Text(), "Full");
}

TEST_F(UpgradeShopTest, CoinsSpentBetweenThePressAndTheConfirmOfferAVideoAndBuyNothing) {
    ASSERT_TRUE(OpenTab(5000));
    const Ref<UpgradeButtonView> engine = Button(UpgradeType::Engine);
    engine->CallHandler("OnUpgradeClick", Json());
    // The callback is copied now because the refused purchase puts another panel into the screen
    // model.
    const PanelCallback confirm = Get<IScreenModel>().OnConfirm();
    // The press was made with 5000 coins, so the price has to be checked again on confirm for this
    // to be refused.
    Get<IPlayerModel>().SetCoin(10);
    std::vector<AudioClipType>& sounds = Sounds();
    confirm();
    EXPECT_EQ(sounds, std::vector<AudioClipType>{AudioClipType::InvalidClick});
    EXPECT_EQ(Get<IScreenModel>().PanelName(), PanelName::WatchVideo);
    EXPECT_EQ(EngineLevel(), 1);
    EXPECT_EQ(Get<IPlayerModel>().Coin(), 10);
}

}  // namespace
}  // namespace dustline
