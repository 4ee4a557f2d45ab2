/*
 * Checks the services that keep the player's record: one in the preferences, one in saved games
 * and a double that stores nothing. They share an order of calls: a template is set, Login
 * connects, LoadData fetches the stored bytes, GetData turns them into a record and SaveGame
 * replaces them. The fixture records the events sent on the way and reads the log for messages.
 * Starting the small application again stands for a second launch over the same data folder.
 */
#include "services/back_end/LocalSaveService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/storage/ObjectStream.h"
#include "engine/storage/Preferences.h"
#include "frame/player/PlayerModel.h"
#include "services/back_end/GooglePlayService.h"
#include "services/back_end/SavedGames.h"
#include "services/back_end/TestBackEndService.h"
#include "support/SmallApplication.h"

namespace dustline {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr std::string_view kKey = "org.example.test";  // the small application's package identifier

class BackEndTest : public testing::Test {
protected:
    BackEndTest() {
        Log::Clear();
        // The application runs before a test touches the preferences, which belong to it.
        app.Start();
        injector.BindValue<Dispatcher>(dispatcher);
        for (BackEndEvent event : {BackEndEvent::LoggedIn, BackEndEvent::DataReady, BackEndEvent::Logout,
                                   BackEndEvent::LoginError, BackEndEvent::Saved}) {
            dispatcher.AddListener(event, Listener(this, [this, event](const Event&) { events.push_back(event); }));
        }
        templateRecord.Reset();
        templateRecord.SetLastLevelIndex(1);
        // 150 coins mark the template, so a test that reads 150 knows that no stored save was
        // used.
        templateRecord.SetCoin(150);
        templateRecord.AddVehicle(std::make_shared<VehicleStateVo>(1));
    }

    template <class Service = LocalSaveService>
    std::shared_ptr<Service> Make() {
        auto service = std::make_shared<Service>();
        injector.InjectInto(*service);
        return service;
    }
    /// A back end through its start-up: template, login and load.
    std::shared_ptr<LocalSaveService> Started() {
        auto service = Make();
        service->SetTemplate(templateRecord);
        service->Login();
        service->LoadData();
        return service;
    }

    // Counts log lines, not occurrences: a line that holds the text twice adds one.
    static int Count(std::string_view text) {
        int count = 0;
        for (const Log::Line& line : Log::Recent()) count += line.text.find(text) != std::string::npos;
        return count;
    }
    // Returns the message of what the call throws. A call that throws nothing gives an empty text,
    // which then fails the comparison with the expected message.
    static std::string ErrorOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "";
    }

    // Declared first and so destroyed last, after the dispatcher, the injector and the records.
    SmallApplication app;
    Dispatcher dispatcher;
    Injector injector;
    std::vector<BackEndEvent> events;
    PlayerModel templateRecord;
};

TEST_F(BackEndTest, AFirstLaunchStoresTheTemplateAndTheNextLaunchFindsWhatWasSaved) {
    auto service = Started();
    EXPECT_THAT(events, ElementsAre(BackEndEvent::LoggedIn, BackEndEvent::DataReady));
    EXPECT_EQ(Count("Player Data created!!"), 1);
    // The first load already writes the template to the disk, as Base64 text of the object stream,
    // before any save is asked for.
    EXPECT_EQ(DecodeBase64(Preferences::GetString(kKey)), AbstractBackEndService::ToByteArray(templateRecord));
    templateRecord.SetCoin(1);  // the template is a copy
    auto first = service->GetData<PlayerModel>();
    auto second = service->GetData<PlayerModel>();
    // Each call builds a new record from the bytes, so a change to one copy reaches neither the
    // other nor the store until it is saved.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->Coin(), 150);
    EXPECT_EQ(second->GetVehicleById(1)->Id, 1);

    first->SetCoin(777);
    // A result is added so that the second run also proves that nested records survive, not just
    // plain numbers.
    first->AddResult(std::make_shared<LevelResultVo>(1));
    service->SaveGame(*first);
    EXPECT_EQ(events.back(), BackEndEvent::Saved);
    EXPECT_EQ(service->GetData<PlayerModel>()->Coin(), 777) << "the saved bytes are the loaded bytes now";

    service.reset();
    app.Start();  // a second run, which reads the preferences from the disk
    // Drops the first run's message, which would otherwise be counted again below.
    Log::Clear();
    auto next = Started();
    EXPECT_EQ(Count("Player Data created!!"), 0);
    auto loaded = next->GetData<PlayerModel>();
    EXPECT_EQ(loaded->Coin(), 777);
    EXPECT_EQ(loaded->Results().size(), 1u);
    EXPECT_EQ(next->Username(), "Local");
    EXPECT_EQ(next->Filename(), kKey);
}

TEST_F(BackEndTest, UseOutOfOrderRaisesTheStatedErrors) {
    // Put there so that the test can see whether a call that is refused still writes to the store.
    Preferences::SetString(kKey, "kept");
    auto service = Make();
    for (const auto& call :
         std::vector<std::function<void()>>{[&] { service->LoadData(); }, [&] { service->GetData<PlayerModel>(); },
                                            [&] { service->SaveGame(templateRecord); }, [&] { service->Logout(); }}) {
        EXPECT_EQ(ErrorOf(call), "Not Connected!");
    }
    EXPECT_EQ(Preferences::GetString(kKey), "kept");
    // Login needs no template; only loading and reading ask for one.
    service->Login();
    service->Login();
    // A second login is logged and otherwise ignored, so the event list still holds one entry.
    EXPECT_EQ(Count("localSaveService::Login > Already connected."), 1);
    EXPECT_THAT(events, ElementsAre(BackEndEvent::LoggedIn));
    EXPECT_EQ(ErrorOf([&] { service->LoadData(); }), "You have to set template data first!");
    EXPECT_EQ(ErrorOf([&] { service->GetData<PlayerModel>(); }), "You have to set template data first!");
}

TEST_F(BackEndTest, UnreadableSavesGiveTheTemplateAndAreKeptAsideBeforeTheyAreSavedOver) {
    // Also the expected result at the end of each case, as the same record is saved there.
    std::string stream = AbstractBackEndService::ToByteArray(templateRecord);
    struct Case {
        std::string name;
        std::function<void()> store;
        std::string cause;
    };
    const Case cases[] = {
        {"not Base64", [] { Preferences::SetString(kKey, "a save? no!"); }, "is not Base64 text"},
        {"not a text", [] { Preferences::SetInt(kKey, 12); }, "is not Base64 text"},
        {"not a stream", [] { Preferences::SetString(kKey, EncodeBase64("dust")); }, "not an object stream"},
        {"cut short", [&] { Preferences::SetString(kKey, EncodeBase64(stream.substr(0, 200))); },
         "Keep backing fields! object stream, at byte"},
        {"another record",
         [] {
             // A well-formed stream whose root is a text and not a player record, so the failure
             // lies in the type and not in the format.
             ObjectGraph other;
             other.AddString("a level");
             Preferences::SetString(kKey, EncodeBase64(ObjectStream::Write(other)));
         },
         "expected an instance of Assets.Scripts.Model.PlayerModel"},
    };
    for (const Case& c : cases) {
        // Removes the copy that the case before kept aside, so each case starts with the first
        // name free.
        Preferences::DeleteAll();
        c.store();
        // Read before the service starts, to compare with the copy that is kept aside later.
        std::string stored = Preferences::HasKey(kKey) ? Preferences::GetString(kKey) : "";
        Log::Clear();
        events.clear();
        auto service = Started();
        // Loading reports success even for these bytes; the damage is found when GetData reads
        // them.
        EXPECT_EQ(events.back(), BackEndEvent::DataReady) << c.name;
        EXPECT_EQ(service->GetData<PlayerModel>()->Coin(), 150) << c.name;
        EXPECT_EQ(Count("AbstractBackEndService::GetData > Data Lost. "), 1) << c.name;
        EXPECT_EQ(Count(c.cause), 1) << c.name;

        service->SaveGame(templateRecord);
        // The second save replaces a readable one, so it must not make another copy.
        service->SaveGame(templateRecord);
        EXPECT_EQ(Preferences::GetString(std::string(kKey) + ".unreadable"), stored) << c.name;
        EXPECT_FALSE(Preferences::HasKey(std::string(kKey) + ".unreadable-2")) << "kept once: " << c.name;
        EXPECT_EQ(Preferences::GetString(kKey), EncodeBase64(stream)) << c.name;
    }

    Preferences::SetString(kKey, "garbage");
    // The last case left its copy under the first name, so this one goes to the next free name. No
    // GetData runs in between, so keeping a copy does not depend on somebody having asked for the
    // record.
    Started()->SaveGame(templateRecord);
    EXPECT_TRUE(Preferences::HasKey(std::string(kKey) + ".unreadable-2")) << "an earlier copy stays";
}

TEST_F(BackEndTest, AnEmptySaveGivesTheTemplateWithoutALoss) {
    Preferences::SetString(kKey, "");
    EXPECT_EQ(Started()->GetData<PlayerModel>()->Coin(), 150);
    EXPECT_EQ(Count("Data Lost"), 0);
}

TEST_F(BackEndTest, ClearRemovesEveryPreferenceAndLogsOut) {
    auto service = Started();
    // A setting that has nothing to do with the save, to show that Clear empties the whole store.
    Preferences::SetInt("Quality", 2);
    events.clear();
    service->Clear();
    EXPECT_FALSE(Preferences::HasKey("Quality"));
    EXPECT_FALSE(Preferences::HasKey(kKey));
    // The order matters to listeners: this service reports DataReady before Logout, while the
    // game-services one reports them the other way round.
    EXPECT_THAT(events, ElementsAre(BackEndEvent::DataReady, BackEndEvent::Logout));
    EXPECT_FALSE(service->Connected());
    EXPECT_EQ(ErrorOf([&] { service->Clear(); }), "Not Connected!");
}

TEST_F(BackEndTest, TheTestDoubleSignsInAtOnceAndKeepsNothing) {
    auto service = Make<TestBackEndService>();
    EXPECT_FALSE(service->Connected());
    service->Login();
    EXPECT_TRUE(service->Connected());
    // Login alone sends both events; nothing has to be loaded first.
    EXPECT_THAT(events, ElementsAre(BackEndEvent::LoggedIn, BackEndEvent::DataReady));
    service->SaveGame(templateRecord);
    // The save before this was accepted but kept nowhere, so there is no record to give back.
    EXPECT_THROW(service->GetData<PlayerModel>(), Error);
    events.clear();
    service->Logout();
    EXPECT_FALSE(service->Connected());
    EXPECT_THAT(events, ElementsAre(BackEndEvent::Logout, BackEndEvent::DataReady));
    EXPECT_FALSE(Preferences::HasKey(kKey));
}

/// The game-services back end, over saved games that lie in the data folder.
class GameServicesBackEndTest : public BackEndTest {
protected:
    static std::string Folder() { return SavedGames::Folder(); }
    static void Put(const std::string& name, double lastModified, int coin) {
        SavedGames::Put(name, lastModified, coin);
    }
    // The same start-up as Started, but for the game-services back end. LoadData also opens a
    // game, which SaveGame needs.
    std::shared_ptr<GooglePlayService> Loaded() {
        auto service = Make<GooglePlayService>();
        service->SetTemplate(templateRecord);
        service->Login();
        service->LoadData();
        return service;
    }
    static int CoinIn(const std::string& name) { return SavedGames::CoinIn(name); }
};

TEST_F(GameServicesBackEndTest, AFirstSaveMakesAGameThatTheNextLaunchLoads) {
    auto service = Loaded();
    EXPECT_THAT(events, ElementsAre(BackEndEvent::LoggedIn, BackEndEvent::DataReady));
    EXPECT_EQ(service->Username(), "Player");
    ASSERT_TRUE(service->OpenGame());
    // With no saved game in the folder, loading makes one and gives it the first number.
    EXPECT_EQ(service->OpenGame()->name, "snapshot_1");
    EXPECT_EQ(service->GetData<PlayerModel>()->Coin(), 150) << "a new game is empty, so the template answers";
    templateRecord.SetCoin(640);
    service->SaveGame(templateRecord);
    EXPECT_EQ(events.back(), BackEndEvent::Saved);

    service.reset();
    app.Start();
    // The template goes back to 150, so 640 can come only from the stored game.
    templateRecord.SetCoin(150);
    EXPECT_EQ(Loaded()->GetData<PlayerModel>()->Coin(), 640);
}

TEST_F(GameServicesBackEndTest, TheNewestGameLoadsTheFirstListedOfEquallyNewOnes) {
    Put("a", 100, 1);
    Put("b", 300, 2);
    Put("c", 300, 3);  // as new as b, but listed after it
    auto service = Loaded();
    // The times are 100, 300 and 300. b replaces a as newer, and c does not replace b because it
    // is only as new.
    EXPECT_EQ(service->GetData<PlayerModel>()->Coin(), 2);
    EXPECT_EQ(service->OpenGame()->name, "b");
}

TEST_F(GameServicesBackEndTest, SavingWithNoGameOpenDoesNothing) {
    auto service = Make<GooglePlayService>();
    // Not signed in yet, so the save is refused with a message and no exception, unlike the local
    // service.
    service->SaveGame(templateRecord);
    service->Login();
    // Signed in now, but LoadData has not run, so there is still no open game to write to.
    service->SaveGame(templateRecord);
    EXPECT_EQ(Count("Not Connected!"), 3) << "twice for the saves, once for the check before signing in";
    EXPECT_THAT(events, ElementsAre(BackEndEvent::LoggedIn));
    // A refused save must leave no trace, not even an empty folder.
    EXPECT_FALSE(Files::Exists(Folder()));
}

TEST_F(GameServicesBackEndTest, LogoutAndClearSignOutAndClearDeletesEveryGame) {
    Put("a", 100, 1);
    auto service = Loaded();
    events.clear();
    service->Logout();
    EXPECT_THAT(events, ElementsAre(BackEndEvent::Logout, BackEndEvent::DataReady));
    EXPECT_EQ(service->Username(), "None");
    EXPECT_FALSE(service->Connected());

    // Logging out closed the session, so the service signs in and loads again before Clear.
    service->Login();
    service->LoadData();
    events.clear();
    service->Clear();
    // Clear deletes the stored games and signs out by itself, with the same two events as Logout.
    EXPECT_TRUE(Files::List(Folder()).empty());
    EXPECT_THAT(events, ElementsAre(BackEndEvent::Logout, BackEndEvent::DataReady));
}

}  // namespace
}  // namespace dustline
