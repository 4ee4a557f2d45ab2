/*
 * Tests the car shop in the garage: buying with enough coins, the video offer when coins are
 * short, and the gift button's countdown. In both purchase tests OnBuyClick leaves a panel name
 * and a confirm callback in the screen model, and the test runs that callback itself. Listeners
 * hear just what comes after they are added, so they are set up before the click.
 */
#include "frame/screen/IScreenModel.h"
#include "screens/GarageSceneTest.h"
#include "screens/car_shop/CarShopView.h"

namespace dustline {
namespace {

/// The first car, sold for a price here, so that a player without it can buy it.
class CarShopTest : public GarageSceneTest {
protected:
    static constexpr int kPrice = 800;

    // Leaves the shop refreshed for a player who owns no vehicles and holds the given coins.
    // Returns false if the garage did not open, before the price, vehicles or coins are touched.
    bool OpenShopWithoutTheCar(int coins) {
        if (!OpenGarage()) return false;
        Get<IVehicleModel>().CurrentVehicle()->Price = kPrice;
        Get<IPlayerModel>().ClearVehicles();
        Get<IPlayerModel>().SetCoin(coins);
        // The price, vehicles and coins were changed directly in the models, so the event tells
        // the views to refresh, and two frames let that show.
        Events().Dispatch(GameEvent::VehicleChanged);
        RunFrames(2);
        return true;
    }
    static Ref<CarShopView> Shop() { return Scenes::FindComponent<CarShopView>(); }
    static bool Shown(const Ref<SceneObject>& object) { return object && object->Active(); }
};

TEST_F(CarShopTest, CoinsExactlyEqualToThePriceBuyTheCarThroughThePurchasePanel) {
    ASSERT_TRUE(OpenShopWithoutTheCar(kPrice));
    ASSERT_TRUE(Shop());
    EXPECT_EQ(Shop()->PriceLabel->Text(), "800");
    EXPECT_FALSE(Shown(Shop()->PhotoButton));
    std::vector<GameEvent>& saves = Hear({GameEvent::SaveGame});
    std::vector<GameElement>& panels = Payloads<GameElement>(ScreenEvent::OpenPanel);

    Shop()->CallHandler("OnBuyClick", Json());
    ASSERT_EQ(panels, std::vector<GameElement>{GameElement::PurchasePanel});
    IScreenModel& screen = Get<IScreenModel>();
    EXPECT_EQ(screen.PanelName(), PanelName::PurchaseCar);
    EXPECT_EQ(screen.ButtonLabel(), "800");
    ASSERT_TRUE(screen.OnConfirm());
    // The first pair of brackets fetches the stored callback and the second runs it.
    screen.OnConfirm()();
    RunFrames(2);

    EXPECT_EQ(Get<IPlayerModel>().Coin(), 0);
    EXPECT_TRUE(Get<IPlayerModel>().GetVehicleById(Get<IVehicleModel>().CurrentVehicle()->Id));
    EXPECT_EQ(saves.size(), 1u);
    EXPECT_FALSE(Shown(Shop()->PriceLabel->Owner().Parent())) << "the price badge goes";
    EXPECT_TRUE(Shown(Shop()->PhotoButton));
    EXPECT_TRUE(Hub()->HasSelectedCar());
}

TEST_F(CarShopTest, OneCoinShortOffersAVideoInsteadOfThePurchase) {
    // 799 coins against a price of 800, the nearest miss.
    ASSERT_TRUE(OpenShopWithoutTheCar(kPrice - 1));
    std::vector<AudioClipType>& sounds = Sounds();
    std::vector<RewardType>& videos = Payloads<RewardType>(AdEvent::ShowRewardedAd);
    Shop()->CallHandler("OnBuyClick", Json());
    EXPECT_EQ(sounds, std::vector<AudioClipType>{AudioClipType::InvalidClick});
    EXPECT_EQ(Get<IScreenModel>().PanelName(), PanelName::WatchVideo);
    ASSERT_TRUE(Get<IScreenModel>().OnConfirm());
    Get<IScreenModel>().OnConfirm()();
    EXPECT_EQ(videos, std::vector<RewardType>{RewardType::Coin});
    // Confirming asks for the video but pays nothing by itself, so the coins stay at 799.
    EXPECT_EQ(Get<IPlayerModel>().Coin(), kPrice - 1);
    EXPECT_FALSE(Get<IPlayerModel>().GetVehicleById(Get<IVehicleModel>().CurrentVehicle()->Id));
}

TEST_F(CarShopTest, TheGiftButtonCountsDownAndSaysWhenTheGiftIsReady) {
    ASSERT_TRUE(OpenGarage());
    const Ref<CarShopView> shop = Shop();
    const Ref<Label> text = shop->GiftButton->GetTransform().Child(1).Owner().Get<Label>();
    const struct {
        int seconds;
        const char* shown;
    } cases[] = {{90000, "23:59:59"}, {61, "00:01:00"}, {1, "00:00:00"}};
    // The text runs one second behind the value set: 61 shows 00:01:00 and 1 shows 00:00:00. 90000
    // seconds is 25 hours, which is held at 23:59:59 and does not wrap round to 00:59:59.
    for (const auto& c : cases) {
        shop->SetGiftTime(c.seconds);
        EXPECT_EQ(text->Text(), c.shown) << c.seconds;
        EXPECT_FALSE(shop->GiftAnimating());
    }
    shop->SetGiftTime(0);
    EXPECT_EQ(text->Text(), "Gift!");
    // The animation is checked at 0.5 and 1.2 seconds, on both sides of its one-second delay.
    RunSeconds(0.5f);
    EXPECT_FALSE(shop->GiftAnimating());
    RunSeconds(0.7f);
    EXPECT_TRUE(shop->GiftAnimating()) << "a second after the gift is ready";
}

}  // namespace
}  // namespace dustline
