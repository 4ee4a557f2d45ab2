/*
 * Runs the whole start-up on the main scene, from the start bundles through the login to the
 * garage, and checks the state the player arrives in. Saves pass through Preferences: a test
 * stores an encoded record or lets the game save one, launches, and reads the models; after a
 * relaunch the stored text is the link between the two runs. The failure tests swap the bundle or
 * content folder before launching and look for the logged problem, the notice on screen and its
 * way out. Where the start-up itself stops, they also check that no save was written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/assets/Bundle.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/TextFormat.h"
#include "engine/render/Quality.h"
#include "engine/storage/Preferences.h"
#include "frame/config/GameConfig.h"
#include "frame/contexts/MainSceneTest.h"
#include "frame/events/GameEvent.h"
#include "frame/level/ILevelModel.h"
#include "frame/loading/LoadFailureNotice.h"
#include "frame/player/PlayerModel.h"
#include "frame/scenes/BundlePaths.h"
#include "frame/scenes/ISceneModel.h"
#include "frame/startup/StartupCommands.h"
#include "frame/vehicle/IVehicleModel.h"
#include "services/back_end/AbstractBackEndService.h"
#include "support/Zip.h"

namespace dustline {
namespace {

constexpr int kRecentClaim = 1'800'000'000 - 3600;  // an hour before the fixed clock's launch time

// Encodes a record the way the game stores it, so the text can go straight into Preferences as a
// save.
std::string SaveText(const PlayerModel& record) { return EncodeBase64(AbstractBackEndService::ToByteArray(record)); }

/// A record as a player who has played a while leaves it.
std::unique_ptr<PlayerModel> PlayedRecord(int coins) {
    // The reset comes first so that the values set after it are the ones the record ends up with.
    auto record = std::make_unique<PlayerModel>();
    record->Reset();
    record->SetCoin(coins);
    record->SetLastLevelIndex(3);
    record->AddVehicle(std::make_shared<VehicleStateVo>(1));
    return record;
}

// Lists the ids in the map's own order, which the tests compare as it is.
std::vector<int> OwnedIds(const IPlayerModel& player) {
    std::vector<int> ids;
    for (const auto& [id, state] : player.VehicleMap()) ids.push_back(id);
    return ids;
}

using StartupTest = MainSceneTest;

TEST_F(StartupTest, AFirstLaunchReachesTheGarageAndTheNextFindsWhatItSaved) {
    ASSERT_TRUE(Launch());
    // This line marks a newly made record; the second launch checks that it is absent.
    EXPECT_TRUE(Logged("Player Data created!!"));
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    ASSERT_TRUE(LoadItemsCommand::ItemBundle());
    EXPECT_EQ(LoadItemsCommand::ItemBundle()->Name(), "items");
    EXPECT_TRUE(Bundle::Named("shader"));

    IPlayerModel& player = Get<IPlayerModel>();
    EXPECT_EQ(player.Coin(), GameConfig::Get().InitCoinAmount);
    EXPECT_EQ(player.LastLevelIndex(), 1);
    EXPECT_EQ(OwnedIds(player), std::vector<int>{1});
    EXPECT_EQ(player.SelectedCarId(), 1);
    EXPECT_EQ(Get<IVehicleModel>().CurrentVehicle()->Id, 1);
    EXPECT_EQ(Get<ILevelModel>().CurrentLevelIndex(), 1);
    EXPECT_EQ(Quality::Level(), player.Settings()->Quality) << "a new player's quality, below the engine's own";
    // The first launch has already written a save, before the test asks for one.
    EXPECT_TRUE(Preferences::HasKey(Application::PackageId()));
    Main().GetDispatcher().Dispatch(GameEvent::PlayAudio, AudioClipType::PickCoin);
    EXPECT_TRUE(Scenes::Find("PickCoin")->Get<AudioSource>()->IsPlaying()) << "the main scene's sound effects";

    player.SetCoin(1234);
    // Level 4, the second car, quality 0 and the Top camera all differ from what a new player
    // starts with, so finding them after the relaunch proves that they were read from the save.
    player.SetLastLevelIndex(4);
    auto result = std::make_shared<LevelResultVo>(1);
    result->StarCount = 3;
    result->ElapsedTime = 41.5f;
    player.AddResult(result);
    player.AddVehicle(std::make_shared<VehicleStateVo>(2));
    player.Settings()->Quality = 0;
    player.Settings()->Volume = 0.25f;
    player.Settings()->CameraMode = Enum::CameraMode::Top;
    player.RewardData()->LastSessionTime = kRecentClaim;
    player.RewardData()->SuccessiveSessionCount = 3;
    Main().GetDispatcher().Dispatch(GameEvent::SaveGame);
    RunFrames(1);

    Relaunch();
    ASSERT_TRUE(Launch());
    EXPECT_FALSE(Logged("Player Data created!!"));
    IPlayerModel& next = Get<IPlayerModel>();
    EXPECT_EQ(next.Coin(), 1234);
    EXPECT_EQ(next.LastLevelIndex(), 4);
    // The level model takes up the saved level, where a new player gets 1.
    EXPECT_EQ(Get<ILevelModel>().CurrentLevelIndex(), 4);
    ASSERT_EQ(next.Results().size(), 1u);
    // Compares the contents, not the pointers; the test's own copy outlives the relaunch.
    EXPECT_EQ(*next.Results()[0], *result);
    EXPECT_EQ((OwnedIds(next)), (std::vector<int>{1, 2}));
    EXPECT_EQ(next.Settings()->Volume, 0.25f);
    EXPECT_EQ(next.Settings()->CameraMode, Enum::CameraMode::Top);
    EXPECT_EQ(Get<IVehicleModel>().CameraMode(), Enum::CameraMode::Top);
    EXPECT_EQ(Quality::Level(), 0) << "the saved quality applies before the garage";
    // With the last session only an hour back, the launch neither raises nor restarts the count,
    // and the session time stays as saved.
    EXPECT_EQ(next.RewardData()->SuccessiveSessionCount, 3);
    EXPECT_EQ(next.RewardData()->LastSessionTime, kRecentClaim);
}

TEST_F(StartupTest, ASaveUnderTheOldKeyReplacesTheOtherWhichIsKeptAside) {
    const std::string key = Application::PackageId();
    const std::string replaced = SaveText(*PlayedRecord(111));
    // Both keys hold a valid save, told apart by their coins: 111 under the present key, 555 under
    // the old one.
    Preferences::SetString(key, replaced);
    Preferences::SetString(LoggedInCommand::kLegacyKey, SaveText(*PlayedRecord(555)));

    ASSERT_TRUE(Launch());
    EXPECT_EQ(Get<IPlayerModel>().Coin(), 555);
    EXPECT_FALSE(Preferences::HasKey(LoggedInCommand::kLegacyKey));
    // The losing save is kept as the same text, not decoded and written anew.
    EXPECT_EQ(Preferences::GetString(key + ".replaced"), replaced);
    int conversions = 0;
    // Each comparison adds 0 or 1, so the sum tells that the conversion ran exactly once.
    for (const Log::Line& line : Log::Recent()) conversions += line.text == "Player Data key conversion made!!";
    EXPECT_EQ(conversions, 1);

    Relaunch();
    // The old key is gone by now, so the 555 coins can only come from the present key.
    ASSERT_TRUE(Launch());
    EXPECT_EQ(Get<IPlayerModel>().Coin(), 555) << "the moved save is the save";
    EXPECT_FALSE(Logged("key conversion"));
}

TEST_F(StartupTest, WhatASaveLacksOrHoldsOutOfRangeIsTakenFromTheNewPlayersRecord) {
    struct Case {
        const char* name;
        std::function<void(PlayerModel&)> spoil;
        std::function<void(const IPlayerModel&)> check;
    };
    // `spoil` damages a record that is otherwise valid, and `check` looks at the player after the
    // launch. The 700 coins are checked for each case as well, since a repair must not discard the
    // rest of the save.
    const std::vector<Case> cases = {
        {"no settings, no cars, an unknown car chosen",
         [](PlayerModel& record) {
             record.SetSettings(nullptr);
             record.ClearVehicles();
             // Car 95 is neither owned nor known, and no other car is left to fall back on, so the
             // new player's car 1 is both given and chosen.
             record.SetSelectedCarId(95);
         },
         [](const IPlayerModel& player) {
             ASSERT_TRUE(player.Settings());
             EXPECT_EQ(player.Settings()->Quality, 1);
             EXPECT_EQ(player.Settings()->Volume, 1);
             EXPECT_EQ(OwnedIds(player), std::vector<int>{1});
             EXPECT_EQ(player.SelectedCarId(), 1);
         }},
        {"settings out of range, a car chosen that the catalogue lacks",
         [](PlayerModel& record) {
             // 7, 5 and 9 are replaced one by one while the valid volume stays, so a single bad
             // setting does not cost the player the others.
             record.Settings()->ControllerType = static_cast<ControlType>(7);
             record.Settings()->CameraMode = static_cast<Enum::CameraMode>(5);
             record.Settings()->Quality = 9;
             record.Settings()->Volume = 0.5f;
             // Unlike 95 above, car 96 is owned. Owning it is not enough: the chosen car must be
             // in the catalogue too, and the choice falls to car 1, which the record also owns.
             record.AddVehicle(std::make_shared<VehicleStateVo>(96));
             record.SetSelectedCarId(96);
         },
         [](const IPlayerModel& player) {
             EXPECT_EQ(player.Settings()->ControllerType, ControlType::A);
             EXPECT_EQ(player.Settings()->CameraMode, Enum::CameraMode::Follow);
             EXPECT_EQ(player.Settings()->Quality, 1);
             EXPECT_EQ(player.Settings()->Volume, 0.5f) << "what is in range stays";
             EXPECT_EQ(player.SelectedCarId(), 1) << "the owned car that the catalogue has";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<PlayerModel> record = PlayedRecord(700);
        c.spoil(*record);
        Preferences::SetString(Application::PackageId(), SaveText(*record));
        ASSERT_TRUE(Launch());
        EXPECT_EQ(Get<IPlayerModel>().Coin(), 700);
        c.check(Get<IPlayerModel>());
        EXPECT_EQ(Get<IVehicleModel>().CurrentVehicle()->Id, 1);
        // Ends this run so that the next case launches afresh; its save then overwrites this one
        // under the same key.
        Relaunch();
    }
}

TEST_F(StartupTest, AMissingStartBundleStopsTheStartUpAndSaysSoWithAWayOut) {
    Files::TemporaryFolder empty;
    // The folder is empty, so the start-up already fails at the shader bundle.
    BundlePaths::SetFolder(empty.Path());
    EXPECT_FALSE(Launch());
    EXPECT_TRUE(TakeError("The start-up stopped: no bundle"));
    EXPECT_FALSE(Preferences::HasKey(Application::PackageId())) << "no login happened";
    const Ref<LoadFailureNoticeView> notice = Scenes::FindComponent<LoadFailureNoticeView>();
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->cause->Text().find("shader"), std::string::npos) << notice->cause->Text();
    EXPECT_FALSE(notice->garageButton->Active()) << "there is no garage to go back to; quitting is the way out";
    // More frames must not bring up a second notice for the same failure.
    RunFrames(30);
    EXPECT_EQ(Scenes::FindComponents<LoadFailureNoticeView>().size(), 1u);
}

TEST_F(StartupTest, ACarCatalogueWithoutCarsStopsTheStartUpAndSaysSo) {
    // The real content, but for a catalogue that lists no car.
    Files::TemporaryFolder content;
    // Links every content file but the resources bundle, which has to be written with a changed
    // catalogue.
    for (const std::string& file : Files::List(Application::ContentFolder())) {
        if (file != "resources.nimbi3d")
            std::filesystem::create_symlink(Application::ContentFolder() + "/" + file, content.Path() + "/" + file);
    }
    std::map<std::string, std::string> resources;
    // Read before the relaunch, while the shipped content is still the one in use.
    const std::shared_ptr<Bundle> shipped = Bundle::Named("");
    for (const std::string& file : shipped->Files()) resources[file] = shipped->Read(file);
    // If the catalogue had another path, the assignment below would add a file instead of
    // replacing it, and the cars would still be found.
    ASSERT_TRUE(resources.contains("Data/CarData.xml"));
    // Well-formed XML with a root and no entries, so it is the lack of cars that stops the
    // start-up and not a parsing error.
    resources["Data/CarData.xml"] = R"(<?xml version="1.0" encoding="utf-8"?><ArrayOfVehicleVo/>)";
    WriteZip(content.Path() + "/resources.nimbi3d", resources);
    options.contentFolder = content.Path();
    Relaunch();

    EXPECT_FALSE(Launch());
    EXPECT_TRUE(TakeError("The start-up stopped: The car catalogue is empty"));
    const Ref<LoadFailureNoticeView> notice = Scenes::FindComponent<LoadFailureNoticeView>();
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->cause->Text().find("The car catalogue is empty"), std::string::npos) << notice->cause->Text();
    EXPECT_FALSE(notice->garageButton->Active());
    EXPECT_FALSE(Preferences::HasKey(Application::PackageId())) << "no login happened";
}

TEST_F(StartupTest, AGarageThatCannotBeLoadedIsShownAndTheWayBackTriesAgain) {
    Files::TemporaryFolder bundles;
    // The two start bundles are there and the garage is not, so the start-up itself succeeds and
    // only the scene fails to load.
    for (const char* name : {"shader", "items"})
        Files::Replace(bundles.Path() + "/" + name + ".nimbi3d", Files::Read(Bundle::ContentPath(name)));
    BundlePaths::SetFolder(bundles.Path());
    ASSERT_TRUE(Launch());
    RunFrames(3);
    EXPECT_TRUE(Logged("Garage scene loading problem. no bundle"));
    Ref<LoadFailureNoticeView> notice = Scenes::FindComponent<LoadFailureNoticeView>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->title->Text(), "Could not load the scene Garage");
    EXPECT_TRUE(notice->garageButton->Active());
    EXPECT_EQ(Get<ISceneModel>().LayerScene(SceneLayer::Middle), "");

    // The bundle appears only now, so the retry must fetch again and not remember the failure.
    WriteZip(bundles.Path() + "/garage.nimbi3d",
             {{"Garage.scene.json", R"({"objects": [{"name": "Garage", "components": {"GarageBootstrap": {}}}]})"}});
    // Listening starts before the click, or the events of the garage's start would be missed.
    std::vector<ScreenEvent>& screens = Hear({ScreenEvent::ShowLoader});
    std::vector<GameEvent>& game = Hear({GameEvent::VehicleChanged, GameEvent::CheckCamera});
    ASSERT_TRUE(notice->Owner().Get<LoadFailureNoticeView>()->CallHandler("OnGarageClick", Json()));
    ASSERT_TRUE(RunUntil([&] { return !screens.empty(); }, 2));
    EXPECT_EQ(Get<ISceneModel>().LayerScene(SceneLayer::Middle), "Garage");
    EXPECT_TRUE(Scenes::Named("Garage"));
    // The order is part of the check: CheckCamera comes first, though it is named second when
    // listening begins.
    EXPECT_EQ(game, (std::vector<GameEvent>{GameEvent::CheckCamera, GameEvent::VehicleChanged}))
        << "the garage context's start";
    EXPECT_FALSE(notice) << "the notice has closed";
}

}  // namespace
}  // namespace dustline
