/*
 * Opens the test scenes, types digits into them and checks the screen, its labels and the models
 * behind it. A table holds one row per scenario, and a single test walks through it, loading a
 * scene when the name changes and then running the row's Check on the injector of the current
 * context. The other tests cover input that must be ignored, the way back between screens, and
 * that nothing is saved to disk. Input and loading take effect over frames, so the tests run some
 * frames before they look.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/launcher/ScreenState.h"
#include "engine/core/Enums.h"
#include "engine/input/VirtualDevice.h"
#include "engine/scene/Scenes.h"
#include "frame/level/ILevelModel.h"
#include "frame/messages/IMessageModel.h"
#include "frame/player/IPlayerModel.h"
#include "frame/player/LevelResultVo.h"
#include "frame/player/SettingsVo.h"
#include "frame/player/VehicleStateVo.h"
#include "frame/run/IGameModel.h"
#include "frame/screen/IScreenModel.h"
#include "mvc/Context.h"
#include "mvc/ContextRoot.h"
#include "mvc/Dispatcher.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

/// Whether a visible label contains the text.
bool Shows(std::string_view text) {
    // Part of a label is enough: "5/" would match "5/20", but also "15/20". Choose table texts
    // that the neighbouring scenarios don't show as well.
    const std::vector<std::string> texts = VisibleTexts();
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& label) { return label.find(text) != std::string::npos; });
}

/// What tells one scenario from another beyond the screen it shows.
using Check = std::function<void(Injector&)>;

// Rows are matched by position, so a new field needs a value in the right place in the table. The
// check may be left empty with {}, and then the screen and the text are all that is compared.
struct Scenario {
    const char* scene;
    const char* typed;  // "" for what the scene opens on
    GameElement screen;
    const char* text;  // a visible label contains it; "" for a screen without labels
    Check check;
};

/// Car 1 owned and selected, its engine at that level and its fuel tank at 3.
void ExpectCarOne(IPlayerModel& player, int engineLevel) {
    EXPECT_EQ(player.SelectedCarId(), 1);
    const std::shared_ptr<VehicleStateVo> car = player.GetVehicleById(1);
    // Guards the dereferences below. ASSERT_TRUE returns from this function alone, so the check
    // that called it carries on.
    ASSERT_TRUE(car && car->Updrages);
    EXPECT_EQ(*car->Updrages->Find(UpgradeType::Engine), engineLevel);
    EXPECT_EQ(*car->Updrages->Find(UpgradeType::FuelTank), 3);
}

Check Failed(FailType reason, int failCount, int engineLevel) {
    // Captures by value, as the other factories with parameters do: the table is built before the
    // tests run, long after which the lambda is called, when the arguments of this call are gone.
    return [=](Injector& models) {
        EXPECT_EQ(models.Get<IGameModel>().GetFailType(), reason);
        EXPECT_EQ(models.Get<IPlayerModel>().FailCount(), failCount);
        ExpectCarOne(models.Get<IPlayerModel>(), engineLevel);
    };
}

Check CarOne() {
    return [](Injector& models) { ExpectCarOne(models.Get<IPlayerModel>(), 0); };
}

/// The catalogue's current car, car 1, owned anew with every upgrade at 0.
Check CurrentCarBought() {
    return [](Injector& models) {
        const std::shared_ptr<VehicleStateVo> car = models.Get<IPlayerModel>().GetVehicleById(1);
        ASSERT_TRUE(car && car->Updrages);
        // ExpectCarOne wants the fuel tank at 3, so a 0 here tells a newly bought car from the one
        // the player had before.
        EXPECT_EQ(*car->Updrages->Find(UpgradeType::FuelTank), 0);
    };
}

Check AdviseAgain() {
    return [](Injector& models) { EXPECT_FALSE(models.Get<IGameModel>().AdvicedOnce()); };
}

Check FuelPrice() {
    return [](Injector& models) {
        // The price is random or at least not fixed here, so a range is checked: 10 passes, 149
        // passes, 150 fails. std::stoi throws if the label doesn't begin with a number, which
        // fails the test as well.
        const int price = std::stoi(models.Get<IScreenModel>().ButtonLabel());
        EXPECT_GE(price, 10);
        EXPECT_LT(price, 150);
    };
}

Check Volume(float volume) {
    // Compares with a small tolerance, since a value such as 0.4 has no exact float form.
    return [=](Injector& models) { EXPECT_FLOAT_EQ(models.Get<IPlayerModel>().Settings()->Volume, volume); };
}

Check Scheme(ControlType scheme) {
    return [=](Injector& models) { EXPECT_EQ(models.Get<IPlayerModel>().Settings()->ControllerType, scheme); };
}

Check Finished(int stars, int bonus) {
    return [=](Injector& models) {
        const std::shared_ptr<LevelResultVo>& result = models.Get<IGameModel>().LastResult();
        // Stops this check when no level result has been stored, before the fields are read.
        ASSERT_TRUE(result);
        EXPECT_EQ(result->StarCount, stars);
        EXPECT_EQ(result->BonusCoin, bonus);
        // The coins apart from the bonus are 542 in every row: a bonus of 120 gives 662, and a
        // bonus of 0 gives 542.
        EXPECT_EQ(result->TotalCoin, 542 + bonus);
    };
}

Check Offer(int coins, int price) {
    return [=](Injector& models) {
        EXPECT_EQ(models.Get<IPlayerModel>().Coin(), coins);
        EXPECT_EQ(models.Get<IGameModel>().CheckPointPrice(), price);
        // Compares two truths, so it also fails when the button shows without enough coins. With
        // 60 coins and a price of 54 "Pay" must be visible; with 0 coins and 124 it must be
        // absent.
        EXPECT_EQ(Shows("Pay"), coins >= price) << "pay is offered only when the coins cover the price";
    };
}

/// A fresh player who has finished that many levels.
Check Played(int levels, int last, int current, bool unlocked) {
    // The last level and the current one are separate values. In the row with 20 finished levels
    // the last is 21, while the player stands at 10.
    return [=](Injector& models) {
        IPlayerModel& player = models.Get<IPlayerModel>();
        EXPECT_EQ(static_cast<int>(player.Results().size()), levels);
        // Calling back() on an empty list is undefined, so a player without results skips this
        // part.
        if (!player.Results().empty()) {
            // Results count from 1, so after 70 levels the newest one has index 70.
            EXPECT_EQ(player.Results().back()->Index, levels);
        }
        EXPECT_EQ(player.Coin(), 2563);
        EXPECT_EQ(player.LastLevelIndex(), last);
        const ILevelModel& level = models.Get<ILevelModel>();
        EXPECT_EQ(level.CurrentLevelIndex(), current);
        EXPECT_EQ(level.UnlockLevel(), unlocked);
    };
}

/// Half of them unread.
Check Messages(int count) {
    return [=](Injector& models) {
        const IMessageModel& messages = models.Get<IMessageModel>();
        EXPECT_EQ(static_cast<int>(messages.List().size()), count);
        // Of 4 messages 2 are unread, of 8 messages 4. Integer division would round an odd count
        // down.
        EXPECT_EQ(messages.UnreadMessageCount(), count / 2);
    };
}

// Each scene's rows run in order, one after another in the same scene, as a tester would type them.
const Scenario kScenarios[] = {
    {"FailScreenTest", "", GameElement::FailScreen, "stuck", Failed(FailType::Stuck, 0, 0)},
    {"FailScreenTest", "2", GameElement::FailScreen, "crashed", Failed(FailType::Exploded, 0, 0)},
    {"FailScreenTest", "3", GameElement::FailScreen, "fuel", Failed(FailType::Fuel, 0, 0)},
    {"FailScreenTest", "4", GameElement::FailScreen, "stuck", Failed(FailType::Stuck, 5, 0)},
    {"FailScreenTest", "5", GameElement::FailScreen, "stuck", AdviseAgain()},
    {"FailScreenTest", "6", GameElement::FailScreen, "stuck", Failed(FailType::Stuck, 5, 3)},
    {"FailScreenTest", "1", GameElement::FailScreen, "stuck", Failed(FailType::Stuck, 5, 0)},
    {"AlertScreenTest", "", GameElement::AlertPanel, "try again later", {}},
    {"AlertScreenTest", "2", GameElement::AlertPanel, "No connection", {}},
    {"AlertScreenTest", "1", GameElement::AlertPanel, "try again later", {}},
    {"ConfirmScreenTest", "", GameElement::ConfirmPanel, "Tires level", {}},
    {"ConfirmScreenTest", "2", GameElement::ConfirmPanel, "WRANGLER", {}},
    {"ConfirmScreenTest", "3", GameElement::ConfirmPanel, "Quit the game", {}},
    {"FillTankScreenTest", "", GameElement::FillTankPanel, "Out of fuel", FuelPrice()},
    {"FillTankScreenTest", "1", GameElement::FillTankPanel, "Out of fuel", FuelPrice()},
    {"SettingsScreenTest", "", GameElement::SettingsScreen, "Medium", Volume(0.4f)},
    {"LoadingScreenTest", "", GameElement::LoadingScreen, "Loading", {}},
    {"LoadingScreenTest", "1", GameElement::LoadingScreen, "Loading", {}},
    {"MessagesScreenTest", "", GameElement::MessagesScreen, "Naber3", Messages(4)},
    {"MessagesScreenTest", "1", GameElement::MessagesScreen, "Naber3", Messages(8)},
    {"PauseScreenTest", "", GameElement::PauseScreen, "Paused", {}},
    {"PhotoScreenTest", "", GameElement::PhotoScreen, "", {}},
    {"ControllersScreenTest", "", GameElement::SelectControlScreen, "Choose your controls", Scheme(ControlType::A)},
    {"HUDScreenTest", "", GameElement::HudScreen, "5/", Scheme(ControlType::B)},
    {"HUDScreenTest", "2", GameElement::HudScreen, "6/", Scheme(ControlType::B)},
    {"HUDScreenTest", "3", GameElement::HudScreen, "2563", Scheme(ControlType::C)},
    {"HUDScreenTest", "1", GameElement::HudScreen, "Level 5", Scheme(ControlType::C)},
    {"DailyRewardScreenTest", "1", GameElement::DailyRewardScreen, "Day 5", {}},
    {"DailyRewardScreenTest", "2", GameElement::DailyRewardScreen, "Day 1", {}},
    {"SuccessScreenTest", "", GameElement::SuccessScreen, "Level 4", Finished(1, 120)},
    {"SuccessScreenTest", "2", GameElement::SuccessScreen, "Level 51", Finished(2, 120)},
    {"SuccessScreenTest", "3", GameElement::SuccessScreen, "Level 33", Finished(3, 120)},
    {"SuccessScreenTest", "4", GameElement::SuccessScreen, "Level 15", Finished(3, 120)},
    {"SuccessScreenTest", "5", GameElement::SuccessScreen, "Level 9", Finished(2, 0)},
    {"SuccessScreenTest", "6", GameElement::SuccessScreen, "Level 100", Finished(1, 120)},
    {"PurchaseScreenTest", "", GameElement::PurchasePanel, "1000", {}},
    {"PurchaseScreenTest", "1", GameElement::PurchasePanel, "WRANGLER", {}},
    {"RateUsScreenTest", "", GameElement::RateUsPanel, "Rate now", {}},
    {"RewardScreenTest", "", GameElement::RewardPanel, "150", {}},
    {"WatchAdScreenTest", "", GameElement::WatchAdPanel, "Watch", {}},
    {"ContinueScreenTest", "", GameElement::ContinuePanel, "Pay", Offer(60, 54)},
    {"ContinueScreenTest", "2", GameElement::ContinuePanel, "54", Offer(60, 54)},
    {"ContinueScreenTest", "3", GameElement::ContinuePanel, "124", Offer(0, 124)},
    {"ProfileScreenTest", "", GameElement::ProfileScreen, "ObrinXX", {}},
    {"ProfileScreenTest", "1", GameElement::ProfileScreen, "4320", {}},
    {"GarageScreenTest", "1", GameElement::GarageScreen, "Fuel tank", CarOne()},
    {"GarageScreenTest", "2", GameElement::GarageScreen, "Fuel tank", CarOne()},
    {"GarageScreenTest", "4", GameElement::GarageScreen, "Fuel tank", CurrentCarBought()},
    {"GarageTest", "", GameElement::GarageScreen, "2563", CarOne()},
    {"GarageTest", "1", GameElement::GarageScreen, "2563", CarOne()},  // no scenarios here
    {"LevelScreenTest", "", GameElement::LevelScreen, "Level 71", Played(70, 71, 71, false)},
    {"LevelScreenTest", "2", GameElement::LevelScreen, "Level 71", Played(70, 71, 71, true)},
    {"LevelScreenTest", "3", GameElement::LevelScreen, "Level 10", Played(20, 21, 10, false)},
    {"LevelScreenTest", "1", GameElement::LevelScreen, "Level 71", Played(70, 71, 71, false)},
};

class TestScenesTest : public EngineTest {
protected:
    // Finds the context root anew on each call, because loading a scene can replace it. Don't keep
    // the returned reference across Scenes::Load.
    static Injector& Models() {
        const Ref<ContextRoot> root = Scenes::FindComponent<ContextRoot>();
        EXPECT_TRUE(root && root->GetContext());
        return root->GetContext()->GetInjector();
    }

    // Used for the failure message; the quotes show where one label ends and the next begins.
    static std::string Shown() {
        std::string all;
        for (const std::string& text : VisibleTexts()) all += "\"" + text + "\" ";
        return all;
    }
};

TEST_F(TestScenesTest, EachDigitShowsItsScenario) {
    std::string scene;
    for (const Scenario& scenario : kScenarios) {
        // Adds the scene and the typed text to any failure in this round, since all rows share the
        // same lines of code.
        SCOPED_TRACE(testing::Message() << scenario.scene << " \"" << scenario.typed << "\"");
        // Loads when the name differs from the row before, so the rows of a scene must stay
        // together and in order. State carries over between them: "2" and "3" of the fail screen
        // expect 0 fails, "4" expects 5, and "6" and "1" after it still expect 5.
        if (scene != scenario.scene) {
            scene = scenario.scene;
            Scenes::Load(scene);
            RunFrames(3);
        }
        if (*scenario.typed) {
            // Typed once the scene has had its frames, so that the scene is there to receive the
            // key.
            VirtualDevice::Type(scenario.typed);
            RunFrames(3);
        }
        // A screen that a loaded scene opens comes some frames later.
        RunUntil([&] { return Models().Get<IScreenModel>().Current() == scenario.screen; }, 20);
        // The wait above gives up silently at its limit; this line reports which screen is open
        // instead.
        EXPECT_EQ(Models().Get<IScreenModel>().Current(), scenario.screen);
        if (*scenario.text) {
            EXPECT_TRUE(Shows(scenario.text)) << "shows " << Shown();
        }
        // An empty std::function tests as false, and calling it would throw.
        if (scenario.check) scenario.check(Models());
    }
}

TEST_F(TestScenesTest, SeveralDigitsInOneFrameOrAnUnboundOneDoNothing) {
    Scenes::Load("FailScreenTest");
    RunFrames(3);
    // The digits 2 and 3 are both bound, but arrive in the same frame; 7 and x have no scenario.
    // Acting on either digit of "23" would show, as "2" sets Exploded and "3" sets Fuel.
    for (const char* typed : {"23", "7", "x"}) {
        VirtualDevice::Type(typed);
        RunFrames(2);
        EXPECT_EQ(Models().Get<IGameModel>().GetFailType(), FailType::Stuck) << typed;
    }
}

TEST_F(TestScenesTest, TheScreenManagerGoesBackAndNeverRecordsTheLoadingScreen) {
    Scenes::Load("FailScreenTest");
    RunFrames(3);
    // Holding this reference is fine here because no other scene is loaded until the test ends.
    IScreenModel& screens = Models().Get<IScreenModel>();
    EXPECT_EQ(screens.Previous(), GameElement::None) << "the loading screen before the fail screen is not recorded";
    Dispatcher& events = Scenes::FindComponent<ContextRoot>()->GetContext()->GetDispatcher();
    events.Dispatch(ScreenEvent::ChangeScreen, GameElement::SettingsScreen);
    EXPECT_EQ(screens.Previous(), GameElement::FailScreen);
    // Back is a request, not a screen: it resolves to the previous one, here FailScreen. The two
    // entries then swap, with Settings becoming the previous screen, so repeated Backs alternate
    // between the two instead of walking down a history.
    events.Dispatch(ScreenEvent::ChangeScreen, GameElement::Back);
    EXPECT_EQ(screens.Current(), GameElement::FailScreen);
    EXPECT_EQ(screens.Previous(), GameElement::SettingsScreen) << "a second Back returns to the settings";
    EXPECT_TRUE(Logged("Changing screen to (pre> FailScreen):Back"));
    // The log has one line for Back and one for the screen it resolved to. Both name FailScreen as
    // the previous screen, so the swap happens after the second line is written.
    EXPECT_TRUE(Logged("Changing screen to (pre> FailScreen):FailScreen"));
    // The model changes during the dispatch, while the labels need frames to follow.
    RunFrames(2);
    EXPECT_TRUE(Shows("stuck"));
}

TEST_F(TestScenesTest, AnActionWithoutItsDataDoesNothing) {
    Scenes::Load("FailScreenTest");
    RunFrames(3);
    // The position is looked up once, so that press and release hit the same point.
    const Vec2 retry = TapPosition("OnRetryClick", {});  // there is no level to load again
    VirtualDevice::PointerDown(0, retry);
    // Puts the press and the release into different frames.
    RunFrames(1);
    VirtualDevice::PointerUp(0, retry);
    RunFrames(3);
    // Shows that the tap without data left the scene working: typing still opens a scenario.
    VirtualDevice::Type("1");
    RunFrames(3);
    EXPECT_TRUE(Shows("stuck")) << "the scenario still opens afterwards";
}

TEST_F(TestScenesTest, TheScenariosSaveNothing) {
    Scenes::Load("FailScreenTest");
    RunFrames(3);
    // These scenarios change the player's state, such as the engine level and the fail count,
    // which gives a save something to write.
    for (const char* typed : {"6", "2"}) {
        VirtualDevice::Type(typed);
        RunFrames(3);
    }
    Scenes::Load("GarageTest");
    // The question comes up some frames after the load, and without it there is no button to tap,
    // so the test ends here if it is missing.
    ASSERT_TRUE(RunUntil([] { return IsPresent("PrivacyPolicyController"); }, 10));
    const Vec2 accept = TapPosition("OnAcceptClick", {});
    VirtualDevice::PointerDown(0, accept);
    RunFrames(1);
    VirtualDevice::PointerUp(0, accept);
    RunFrames(3);
    // Answering it is a second change that a normal game could want to keep.
    EXPECT_FALSE(IsPresent("PrivacyPolicyController")) << "the privacy question was answered";
    // Has to come before the folder is read, or files written at shutdown would be missed.
    engine.reset();  // whatever is kept on the way out is written now
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
        if (entry.is_regular_file()) written.push_back(entry.path().filename().string());
    // Prints the names found, so a failure tells which file was written. Directories don't count.
    EXPECT_TRUE(written.empty()) << testing::PrintToString(written);
}

}  // namespace
}  // namespace dustline
