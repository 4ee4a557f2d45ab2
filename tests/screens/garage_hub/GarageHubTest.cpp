/*
 * Opens the garage with its hub and checks what the hub does on Escape, tab changes, driving on,
 * coin changes and adverts. Button presses are made by calling the hub's handlers, with the
 * numbers or JSON they take, so no test here depends on where a button lies. Results are read in
 * two ways: from models and views, and from vectors of events and sounds that fill from the moment
 * they are asked for. That moment matters, since whatever opening the garage sends out must not be
 * counted.
 */
#include "engine/input/Input.h"
#include "engine/localisation/Localisation.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Preferences.h"
#include "frame/level/ILevelModel.h"
#include "frame/screen/ScreenManager.h"
#include "screens/GarageSceneTest.h"
#include "screens/car_shop/CarShopView.h"
#include "screens/garage/CarPaint.h"
#include "screens/garage/GarageCameraController.h"

namespace dustline {
namespace {

/// A panel that Escape closes at once, in whichever order the frame's updates come.
class ClosesOnEscape : public Component {
    void OnUpdate() override {
        // The panel is gone before the frame ends, so an update that runs later in the same frame
        // finds no panel, though Escape still counts as pressed.
        if (Input::KeyPressed(Key::Escape)) DestroyNow(Ref<SceneObject>(&Owner()));
    }
};
// Registration lets the JSON of a test name the component.
const Registered<ClosesOnEscape> kClosesOnEscape;

class GarageHubTest : public GarageSceneTest {
protected:
    // Reads the colour from the material on the car's body, so it tells what the car wears now,
    // saved or not.
    static Color BodyColor() {
        const Ref<MeshRenderer> body = CarPaint::BodyRenderer(*Get<IVehicleModel>().Vehicle());
        return body->GetMaterial()->GetColor(CarPaint::kColorProperty);
    }
    static void ShowTab(ShopType tab) { Hub()->OnChangeShopClick(static_cast<int>(tab)); }
};

TEST_F(GarageHubTest, EscapeAsksToQuitOnlyWhenNoPanelIsOpenAlsoInTheFrameThatClosesOne) {
    ASSERT_TRUE(OpenGarage());
    std::vector<GameEvent>& quits = Hear({GameEvent::Quit});
    const Ref<ScreenManager> manager = Scenes::FindComponent<ScreenManager>();
    SceneObject& panel = Build(R"({"name": "QuitPanel", "components": {"ClosesOnEscape": {}}})");
    // A panel counts as open by being a child of the panel container.
    panel.GetTransform().SetParent(manager->PanelContainer);
    RunFrames(1);

    Press("Escape");
    EXPECT_FALSE(Scenes::Find("QuitPanel")) << "Escape closed the panel";
    EXPECT_TRUE(quits.empty()) << "and did not ask again in the same press";
    Press("Escape");
    EXPECT_EQ(quits.size(), 1u) << "with no panel, Escape asks whether to quit";
}

TEST_F(GarageHubTest, TheCameraMovesAsideForTheUpgradeListOnWhicheverSideTheListStands) {
    ASSERT_TRUE(OpenGarage());
    // The orbit controller sits on the parent of the main camera.
    const Ref<GarageCameraController> rig = Camera::Main()->Owner().Parent()->Get<GarageCameraController>();
    ASSERT_TRUE(rig);
    EXPECT_EQ(rig->xShift, 0);
    ShowTab(ShopType::Upgrade);
    // The shift is eased, so it gets two seconds to arrive.
    RunSeconds(2);
    EXPECT_NEAR(rig->xShift, -GarageScreenView::kUpgradeShift, 0.01f) << "the camera moves right, the car left";
    ShowTab(ShopType::Car);
    RunSeconds(2);
    // The shift is back at zero before the language changes, so the next value comes from the new
    // side alone.
    EXPECT_NEAR(rig->xShift, 0, 0.01f);
    // Turned round, the list stands on the left, so the car moves right.
    Localisation::SetLanguage("ar");
    ShowTab(ShopType::Upgrade);
    RunSeconds(2);
    EXPECT_NEAR(rig->xShift, GarageScreenView::kUpgradeShift, 0.01f);
}

TEST_F(GarageHubTest, DrivingOnSavesTheChosenCarOnceBeforeTheMapLoads) {
    ASSERT_TRUE(OpenGarage());
    Get<IPlayerModel>().SetLastLevelIndex(3);
    std::vector<GameEvent>& game = Hear({GameEvent::SaveGame});
    std::vector<GameElement>& screens = ScreenChanges();
    std::size_t savesBeforeLoading = 0;
    // Notes how many saves had been heard when a screen change came, and keeps the first count
    // above zero. The 1 expected below, together with a single save in all, shows that the save
    // was made before a screen change.
    Events().AddListener(ScreenEvent::ChangeScreen, Listener(&savesBeforeLoading, [&](const Event&) {
                             if (savesBeforeLoading == 0) savesBeforeLoading = game.size();
                         }));
    ASSERT_TRUE(Hub()->HasSelectedCar());
    Hub()->CallHandler("OnNextClick", Json());
    EXPECT_EQ(game.size(), 1u);
    EXPECT_EQ(savesBeforeLoading, 1u);
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.front(), GameElement::LoadingScreen);
    // The car on show becomes the player's selected one, and the level to drive is the last one
    // reached, 3.
    EXPECT_EQ(Get<IPlayerModel>().SelectedCarId(), Get<IVehicleModel>().CurrentVehicle()->Id);
    EXPECT_EQ(Get<ILevelModel>().CurrentLevelIndex(), 3);
    EXPECT_TRUE(RunUntil([] { return !Get<ISceneModel>().GarageLoaded(); }, 10)) << "the map takes the garage's place";
    EXPECT_FALSE(Hub());
}

TEST_F(GarageHubTest, WithoutTheCarOnShowOwnedTabsAndDrivingOnlySoundRefused) {
    ASSERT_TRUE(OpenGarage());
    // The player now owns no car while one still stands on the stage; the event makes the hub look
    // at the ownership again.
    Get<IPlayerModel>().ClearVehicles();
    Events().Dispatch(GameEvent::VehicleChanged);
    RunFrames(2);
    std::vector<AudioClipType>& sounds = Sounds();
    std::vector<GameEvent>& saves = Hear({GameEvent::SaveGame});
    ShowTab(ShopType::Paint);
    Hub()->CallHandler("OnNextClick", Json());
    // One refusal is for the paint tab, the other for driving on.
    EXPECT_EQ(sounds, (std::vector<AudioClipType>{AudioClipType::InvalidClick, AudioClipType::InvalidClick}));
    EXPECT_EQ(Hub()->selectedShop, ShopType::Car);
    EXPECT_TRUE(saves.empty());
    // A frame passes, so that a scene change begun by the click would have a chance to take the
    // hub away.
    RunFrames(1);
    EXPECT_TRUE(Hub()) << "the hub stays";
}

TEST_F(GarageHubTest, BackOnTheCarTabTheCarWearsItsSavedPaintElseItsOwnFirstColour) {
    ASSERT_TRUE(OpenGarage());
    const std::string name = Get<IVehicleModel>().CurrentVehicle()->Name;
    const Ref<VehiclePaintView> palette = Scenes::Find("VehiclePainter")->Get<VehiclePaintView>();
    ShowTab(ShopType::Car);
    EXPECT_EQ(name, "Wrangler");
    // With nothing saved for this car, its colour is entry 6 of the palette, the list the paint
    // view offers.
    EXPECT_EQ(BodyColor(), palette->colorList.at(6)) << "its own first colour";

    // Save stores a colour under the car's name without painting the car, while Apply below paints
    // it without saving. The two colours differ, so the last check can tell which one the car
    // wears.
    CarPaint::Save(name, Color{0.1f, 0.2f, 0.3f, 1});
    ShowTab(ShopType::Paint);
    CarPaint::Apply(*Get<IVehicleModel>().Vehicle(), palette->colorList[0]);  // a colour only previewed
    ShowTab(ShopType::Upgrade);
    EXPECT_EQ(BodyColor(), palette->colorList[0]) << "another tab keeps the preview";
    ShowTab(ShopType::Car);
    EXPECT_EQ(BodyColor(), (Color{0.1f, 0.2f, 0.3f, 1}));
}

TEST_F(GarageHubTest, CoinsShowAtOnceBesideThePremiumCurrencyAndAnAdvertHidesTheHubUntilItCloses) {
    ASSERT_TRUE(OpenGarage());
    Get<IPlayerModel>().SetCoin(1234);
    Events().Dispatch(GameEvent::CoinChanged);
    // Checked before any frame runs: the label changes while the event is handled.
    EXPECT_EQ(Hub()->softCurrencyLabel->Text(), "1234");
    RunFrames(1);
    EXPECT_TRUE(Hub()->hardCurrencyLabel->Shown()) << "the premium currency beside the coins";

    // The reference is taken while the hub is active, so that it can still be checked once the
    // advert has hidden it.
    const Ref<GarageScreenView> hub = Hub();
    Events().Dispatch(AdEvent::AdOpening);
    RunFrames(1);
    EXPECT_FALSE(hub->Owner().ActiveSelf());
    Events().Dispatch(AdEvent::AdClosed);
    RunFrames(2);
    EXPECT_TRUE(hub->Owner().ActiveSelf());
    EXPECT_EQ(hub->softCurrencyLabel->Text(), "1234");
    const Ref<CarShopView> shop = Scenes::FindComponent<CarShopView>();
    ASSERT_TRUE(shop);
    std::vector<AudioClipType>& sounds = Sounds();
    // The click sound shows that the car tab's handler is connected again after the hub was off
    // and on.
    shop->CallHandler("OnCarSelectClick", Json(1));
    EXPECT_EQ(sounds, std::vector<AudioClipType>{AudioClipType::Click}) << "the car tab listens again";
}

}  // namespace
}  // namespace dustline
