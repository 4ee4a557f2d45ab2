/*
 * Opens the garage's paint tab, taps and buys colours on its view, and checks the outcome in three
 * places: the buttons and locks on screen, the player's coins, and the paint record kept in
 * preferences under the car's name. The fixture's helpers look the view up in the scene, so a test
 * has to open the tab before it taps, buys or asks about locks. The damaged-record test reads and
 * writes that record directly before it opens the tab.
 */
#include "engine/storage/Preferences.h"
#include "frame/config/GameConfig.h"
#include "frame/player/VehicleStateVo.h"
#include "frame/screen/IScreenModel.h"
#include "screens/GarageSceneTest.h"
#include "screens/garage/CarPaint.h"
#include "screens/paint_shop/CarPaintInfo.h"
#include "screens/paint_shop/PaintShopView.h"

namespace dustline {
namespace {

class PaintShopTest : public GarageSceneTest {
protected:
    // Coins are set before the switch, so the tab opens on the balance under test. The result is
    // meant for ASSERT_TRUE, because the other helpers dereference Shop().
    bool OpenPaintTab(int coins) {
        if (!OpenGarage()) return false;
        Get<IPlayerModel>().SetCoin(coins);
        Hub()->OnChangeShopClick(static_cast<int>(ShopType::Paint));
        RunFrames(1);
        return Shop() != nullptr;
    }
    static Ref<PaintShopView> Shop() { return Scenes::FindComponent<PaintShopView>(); }
    static std::string Car() { return Get<IVehicleModel>().CurrentVehicle()->Name; }
    // A colour counts as locked while its button's "LockImage" child is active; at() throws for an
    // index past the last button.
    static bool Locked(int index) { return Shop()->ColorButtons().at(index)->FindChild("LockImage")->ActiveSelf(); }
    void Tap(int index) { Shop()->OnChangeColor(index); }
    // Calls the handler on the view instead of pressing paintButton, so a purchase can be tried
    // whatever state the button is in.
    void Buy() { Shop()->CallHandler("OnPaintClick", Json()); }
};

TEST_F(PaintShopTest, ALockedColourIsBoughtOnceAndAppliedForFreeAfterwards) {
    const int price = GameConfig::Get().PaintPrice;
    ASSERT_TRUE(OpenPaintTab(price + 10));
    // The returned list goes on filling, so the later size checks are running totals: one save
    // after the purchase and still one at the end.
    std::vector<GameEvent>& saves = Hear({GameEvent::SaveGame});
    EXPECT_FALSE(Shop()->paintButton->ActiveSelf()) << "nothing to buy before a tap";
    Tap(2);
    EXPECT_TRUE(Shop()->paintButton->ActiveSelf());
    EXPECT_FALSE(CarPaint::Saved(Car())) << "a preview is not kept";
    Buy();

    const Color green = Shop()->colorList[2];
    EXPECT_EQ(Get<IPlayerModel>().Coin(), 10);
    EXPECT_EQ(saves.size(), 1u);
    EXPECT_EQ(CarPaint::Saved(Car()), green);
    const CarPaintInfo record = CarPaintInfo::Load(Car());
    EXPECT_EQ(record.purchasedColors, std::vector<Color>{green});
    EXPECT_EQ(record.purchasedIndexes, std::vector<int>{2});
    EXPECT_FALSE(Locked(2));
    EXPECT_TRUE(Locked(3));
    EXPECT_FALSE(Shop()->paintButton->ActiveSelf());
    // The player's copy of the vehicle keeps the colour as text with three decimals and an alpha
    // of 1.000, so a channel of 0.5 reads "0.500".
    EXPECT_EQ(Get<IPlayerModel>().GetVehicleById(Get<IVehicleModel>().CurrentVehicle()->Id)->Color,
              "RGBA(" + fmt::format("{:.3f}, {:.3f}, {:.3f}, 1.000)", green.r, green.g, green.b));

    // Another colour is previewed, then the bought one is chosen again and even "bought" a second time.
    Tap(5);
    Tap(2);
    Buy();
    EXPECT_EQ(Get<IPlayerModel>().Coin(), 10) << "a colour the car owns is never charged again";
    EXPECT_EQ(CarPaintInfo::Load(Car()).purchasedColors.size(), 1u);
    EXPECT_EQ(saves.size(), 1u);
}

TEST_F(PaintShopTest, TooFewCoinsOfferAVideoAndBuyNothing) {
    // One coin below the price is the nearest balance that must still be refused.
    ASSERT_TRUE(OpenPaintTab(GameConfig::Get().PaintPrice - 1));
    std::vector<AudioClipType>& sounds = Sounds();
    Tap(1);
    Buy();
    EXPECT_EQ(sounds, std::vector<AudioClipType>{AudioClipType::InvalidClick});
    EXPECT_EQ(Get<IScreenModel>().PanelName(), PanelName::WatchVideo);
    EXPECT_EQ(Get<IPlayerModel>().Coin(), GameConfig::Get().PaintPrice - 1);
    EXPECT_FALSE(Preferences::HasKey(Car()));
    EXPECT_TRUE(Locked(1));
}

TEST_F(PaintShopTest, AnUnreadablePaintRecordCountsAsEmpty) {
    ASSERT_TRUE(OpenGarage());
    // In turn: text that is no JSON, colours without their indexes, colours of the wrong type, and
    // a list where an object belongs. Both lists must come back empty together, as one filled
    // alone would leave colours and indexes unpaired.
    for (const char* damaged : {"{not json", R"({"purchasedColors": [{"r": 1, "g": 0, "b": 0, "a": 1}]})",
                                R"({"purchasedColors": "red", "purchasedIndexes": [0]})", "[]"}) {
        Preferences::SetString(Car(), damaged);
        const CarPaintInfo info = CarPaintInfo::Load(Car());
        EXPECT_TRUE(info.purchasedColors.empty() && info.purchasedIndexes.empty()) << damaged;
    }
    EXPECT_TRUE(Logged(Car())) << "the warning names the record's key";

    // The last damaged text is still stored here, so the shop opens on an unreadable record.
    Get<IPlayerModel>().SetCoin(1000);
    Hub()->OnChangeShopClick(static_cast<int>(ShopType::Paint));
    RunFrames(1);
    for (int index = 0; index < static_cast<int>(Shop()->ColorButtons().size()); ++index) EXPECT_TRUE(Locked(index));
    Tap(0);
    Buy();
    EXPECT_EQ(CarPaintInfo::Load(Car()).purchasedIndexes, std::vector<int>{0}) << "a purchase writes a fresh record";
}

}  // namespace
}  // namespace dustline
