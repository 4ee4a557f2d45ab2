// The game-services back end's saved-game selection screen, drawn and answered by the pointer and keys.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/input/VirtualDevice.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/ObjectStream.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "frame/player/PlayerModel.h"
#include "platform/game_services/SavedGameSelection.h"
#include "services/ServicesTest.h"
#include "services/back_end/AbstractBackEndService.h"
#include "services/back_end/GooglePlayService.h"
#include "services/back_end/SavedGames.h"

namespace dustline {
namespace {

using testing::ElementsAre;

// `sent` gathers the DataReady and Saved events recorded in the constructor. The tests empty it
// just before the step they judge, so that what loading sent cannot be mistaken for the effect of
// a tap.
class SaveManagerTest : public ServicesTest {
protected:
    SaveManagerTest() {
        for (BackEndEvent event : {BackEndEvent::DataReady, BackEndEvent::Saved}) Record(event);
        templateRecord.Reset();
        templateRecord.SetCoin(150);
        templateRecord.AddVehicle(std::make_shared<VehicleStateVo>(1));
    }

    static std::string Folder() { return SavedGames::Folder(); }
    static void Put(const std::string& name, double lastModified, int coin) {
        SavedGames::Put(name, lastModified, coin);
    }
    static int CoinIn(const std::string& name) { return SavedGames::CoinIn(name); }
    // The template is set before the load. Signing in is expected to leave the error "Not
    // Connected!", which is taken here and so is told apart from the one that the signed-out test
    // provokes itself.
    std::shared_ptr<GooglePlayService> Loaded() {
        auto service = Make<GooglePlayService>();
        service->SetTemplate(templateRecord);
        service->Login();
        EXPECT_TRUE(TakeError("Not Connected!")) << "the check before signing in";
        service->LoadData();
        return service;
    }
    /// The games that the screen lists, from the top.
    static std::vector<std::string> Listed() {
        // The height is negated so that an ascending sort puts the highest row first: rows at y
        // 300 and 200 become -300 and -200. Rows at equal height would fall back to the order of
        // their names.
        std::vector<std::pair<float, std::string>> rows;
        for (const Ref<SavedGameRow>& row : Scenes::FindComponents<SavedGameRow>()) {
            if (row->Owner().Active())
                rows.emplace_back(-row->Owner().Get<RectLayout>()->ScreenPosition().y, row->game);
        }
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> names;
        for (const auto& [height, name] : rows) names.push_back(name);
        return names;
    }
    static bool Shown() { return bool(Scenes::FindComponent<SavedGameSelectionScreen>()); }
    /// Presses and lets go on the visible button wired to `handler`, on the row of `game` when one is named.
    void Tap(std::string_view handler, std::string_view game = {}) {
        // When several active buttons match, the last one found is pressed. Without a game the row
        // is not looked at, so buttons outside the list, which have no row above them, can match
        // too.
        Ref<Button> found;
        for (const Ref<Button>& button : Scenes::FindComponents<Button>()) {
            if (button->onClick.handler != handler || !button->Owner().Active()) continue;
            const Ref<SavedGameRow> row = button->Owner().GetInParents<SavedGameRow>();
            if (!game.empty() && (!row || row->game != game)) continue;
            found = button;
        }
        // A fatal assertion leaves only this helper. The calling test runs on, and its next
        // expectations may fail as well.
        ASSERT_TRUE(found) << "no button calls " << handler << " " << game;
        const Vec2 at = found->Owner().Get<RectLayout>()->ScreenPosition();
        VirtualDevice::PointerDown(0, at);
        // Press and release fall in different frames, and two more frames pass before the test
        // looks at the result.
        RunFrames(1);
        VirtualDevice::PointerUp(0, at);
        RunFrames(2);
    }

    // Has two uses: its 150 coins are what a new game must answer with, and the tests change the
    // balance and hand it to SaveGame as the record to write.
    PlayerModel templateRecord;
};

TEST_F(SaveManagerTest, TheNewestFiveAreListedAndTheOnePickedTakesTheSaves) {
    // Date and balance both rise with the number, so a balance tells which game is open: 16 is
    // game_6, the newest, and 14 is game_4.
    for (int i = 0; i < 7; ++i) Put(fmt::format("game_{}", i), 1'700'000'000 + 1000 * i, 10 + i);
    auto service = Loaded();
    EXPECT_EQ(service->GetData<PlayerModel>()->Coin(), 16) << "the newest loads first";

    service->ShowSaveManager();
    RunFrames(2);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Scenes::FindComponent<SavedGameSelectionScreen>()->title->Text(), Application::ProductName());
    // Seven games are stored but five rows appear. The two oldest, game_1 and game_0, are left
    // out.
    EXPECT_THAT(Listed(), ElementsAre("game_6", "game_5", "game_4", "game_3", "game_2"));

    sent.clear();
    Tap("OnPickClick", "game_4");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(sent, std::vector<EventKey>{EventKey(BackEndEvent::DataReady)});
    EXPECT_EQ(service->GetData<PlayerModel>()->Coin(), 14);
    // The balance of 99 must land in the picked game_4, which held 14, while the newest game keeps
    // its 16. A save that still went to the game loaded first would fail both checks.
    templateRecord.SetCoin(99);
    service->SaveGame(templateRecord);
    EXPECT_EQ(CoinIn("game_4"), 99);
    EXPECT_EQ(CoinIn("game_6"), 16);

    service->ShowSaveManager();
    RunFrames(2);
    sent.clear();
    Tap("OnPickClick", "game_4");  // the game already loaded
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(Logged("################# > Already Loaded game_4 - game_4"));
}

TEST_F(SaveManagerTest, DeletingRemovesTheGameAndListsTheNextAndANewGameStartsFromTheTemplate) {
    // One more game than the list shows: game_0 is left out at first and appears only once game_3
    // has made room.
    for (int i = 0; i < 6; ++i) Put(fmt::format("game_{}", i), 1'700'000'000 + 1000 * i, 10 + i);
    auto service = Loaded();
    service->ShowSaveManager();
    RunFrames(2);
    sent.clear();
    Tap("OnDeleteClick", "game_3");
    EXPECT_TRUE(Shown()) << "deleting picks nothing";
    // A saved game is a pair of files, the record and its date, and both have to go.
    EXPECT_FALSE(Files::Exists(Folder() + "/game_3.bin"));
    EXPECT_FALSE(Files::Exists(Folder() + "/game_3.json"));
    EXPECT_THAT(Listed(), ElementsAre("game_5", "game_4", "game_2", "game_1", "game_0"));
    EXPECT_TRUE(sent.empty());

    Tap("OnNewClick");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(sent, std::vector<EventKey>{EventKey(BackEndEvent::DataReady)});
    // Stops the test here if no game is open, since the next line reads through the result.
    ASSERT_TRUE(service->OpenGame());
    EXPECT_EQ(service->OpenGame()->name, "snapshot_1");
    EXPECT_EQ(service->GetData<PlayerModel>()->Coin(), 150) << "a new game is empty, so the template answers";
    templateRecord.SetCoin(7);
    service->SaveGame(templateRecord);
    EXPECT_EQ(CoinIn("snapshot_1"), 7);
}

TEST_F(SaveManagerTest, CloseAndEscapeLeaveWithNothingPickedAndASignedOutPlayerSeesNoScreen) {
    Put("only", 1'700'000'000, 5);
    auto service = Loaded();
    // The first round leaves by the close button, the second by the Escape key. Both must have the
    // same outcome: screen gone, no event, the same game still open.
    for (const bool byKey : {false, true}) {
        service->ShowSaveManager();
        RunFrames(2);
        ASSERT_TRUE(Shown());
        sent.clear();
        if (byKey) {
            VirtualDevice::SetKey("Escape", true);
            RunFrames(1);
            VirtualDevice::SetKey("Escape", false);
            RunFrames(2);
        } else {
            Tap("OnCloseClick");
        }
        EXPECT_FALSE(Shown()) << byKey;
        EXPECT_TRUE(sent.empty()) << byKey;
        EXPECT_EQ(service->OpenGame()->name, "only");
    }

    // The files are removed without telling the service, which still has "only" open. The empty
    // list below therefore shows that the games are looked up again when the screen opens.
    std::remove((Folder() + "/only.bin").c_str());
    std::remove((Folder() + "/only.json").c_str());
    service->ShowSaveManager();
    RunFrames(2);
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(Scenes::Find("Empty") && Scenes::Find("Empty")->Active()) << "it says there is no game";
    Tap("OnCloseClick");

    // After signing out, the request must end in an error and no screen, where the signed-in
    // player above got a screen even with no games.
    service->Logout();
    service->ShowSaveManager();
    RunFrames(2);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(TakeError("Not Connected!"));
}

}  // namespace
}  // namespace dustline
