/*
 * Checks the player's record from three sides. The fixture tests watch coins, results and resets,
 * mostly on a PlayerModel built by the injector, and note the events it dispatches. The value
 * tests look at the starting values of cars and level results. The record tests turn a filled
 * model into bytes with ToGraph and ObjectStream::Write, and ReadBack turns them into a model
 * again; some compare the bytes themselves, since earlier saves have to stay readable.
 */
#include "frame/player/PlayerModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/storage/ObjectStream.h"

namespace dustline {
namespace {

using testing::ElementsAre;

/// A player model injected as the main context injects it, and the events that it sends.
class PlayerModelTest : public testing::Test {
protected:
    PlayerModelTest() {
        injector.BindValue<Dispatcher>(dispatcher);
        injector.BindSingleton<IPlayerModel, PlayerModel>();
        for (GameEvent event : {GameEvent::CoinChanged, GameEvent::PlayAudio}) {
            // Both events write to the one vector, so their order relative to each other can be
            // checked. TryData gives null for a payload of another type, so an event adds either
            // its balance or its sound. Sounds become -100 minus the clip's number, well away from
            // the balances compared with them below.
            dispatcher.AddListener(event, Listener(this, [this](const Event& e) {
                                       if (const int* coin = e.TryData<int>()) sent.push_back(*coin);
                                       if (const auto* clip = e.TryData<AudioClipType>())
                                           sent.push_back(-100 - int(*clip));
                                   }));
        }
    }

    PlayerModel& Model() { return static_cast<PlayerModel&>(injector.Get<IPlayerModel>()); }

    static constexpr int kCashOutSound = -100 - int(AudioClipType::CashOut);
    Dispatcher dispatcher;
    Injector injector;
    std::vector<int> sent;  // balances sent with CoinChanged; sounds as kCashOutSound
};

TEST_F(PlayerModelTest, CoinChangesAreSentAndPaymentsPlayTheCashOutSound) {
    PlayerModel& model = Model();
    model.SetCoin(0);
    EXPECT_TRUE(sent.empty()) << "no event for the same balance";
    model.SetCoin(50);
    EXPECT_FALSE(model.CashOut(51));
    EXPECT_TRUE(model.CashOut(0));
    EXPECT_TRUE(model.CashOut(50));
    EXPECT_TRUE(model.CashIn(7));
    model.CashOutWithDebt(10);
    EXPECT_EQ(model.Coin(), -3);
    // Traced: CashOut(51) is refused and sends nothing; CashOut(0) leaves 50 as it was, so it
    // gives the sound alone; CashOut(50) gives 0 and the sound; CashIn(7) gives 7 without one; the
    // debt of 10 gives 7 - 10 = -3 and the sound.
    EXPECT_THAT(sent, ElementsAre(50, kCashOutSound, 0, kCashOutSound, 7, -3, kCashOutSound));
    // The balance is compared as it is, debt included: -3 covers -3 but not -2.
    EXPECT_TRUE(model.HasCash(-3));
    EXPECT_FALSE(model.HasCash(-2));
    EXPECT_THROW(model.AddExp(1), Error);
}

TEST_F(PlayerModelTest, TheBalanceHoldsAtTheEndsOfItsRange) {
    PlayerModel& model = Model();
    // Adding 100 to INT_MAX - 5 would overflow an int, so the balance has to stop at the limit;
    // the debt below does the same at the lower end.
    model.SetCoin(INT_MAX - 5);
    model.CashIn(100);
    EXPECT_EQ(model.Coin(), INT_MAX);
    model.SetCoin(INT_MIN + 5);
    model.CashOutWithDebt(100);
    EXPECT_EQ(model.Coin(), INT_MIN);
    model.SetCoin(10);
    // 10 - INT_MIN is 2147483658, more than an int can hold, so this too stops at INT_MAX.
    EXPECT_TRUE(model.CashOut(INT_MIN));
    EXPECT_EQ(model.Coin(), INT_MAX);
}

TEST_F(PlayerModelTest, AResultReplacesAStoredOneOnlyWithMoreStars) {
    PlayerModel& model = Model();
    // Makes a new object on each call, so comparing pointers tells a kept result from an equal one
    // put in its place.
    auto result = [](int index, int stars) {
        auto r = std::make_shared<LevelResultVo>(index);
        r->StarCount = stars;
        return r;
    };
    model.AddResult(result(7, 1));
    EXPECT_EQ(model.Results()[0]->Index, 7) << "appended whatever its index";
    model.SetResults({result(1, 3), result(2, 1), result(3, 2)});
    model.AddResult(result(2, 2));
    EXPECT_EQ(model.Results()[1]->StarCount, 2);
    auto kept = model.Results()[1];
    model.AddResult(result(2, 2));
    EXPECT_EQ(model.Results()[1], kept) << "a tie keeps the stored one";
    model.AddResult(result(4, 1));
    ASSERT_EQ(model.Results().size(), 4u);
    EXPECT_EQ(model.Results()[3]->Index, 4);
}

TEST_F(PlayerModelTest, ResetGivesAFreshRecordInTheDevicesLanguage) {
    // Copied to a string below because setenv may invalidate what getenv returned; null means that
    // LANG was not set, and then it is removed again at the end.
    const char* before = std::getenv("LANG");
    std::string saved = before ? before : "";
    for (auto [locale, language] : {std::pair{"tr_TR.UTF-8", "tr"}, {"fr_FR.UTF-8", "en"}}) {
        setenv("LANG", locale, 1);
        // Built by hand and not by the injector, so Reset has to be called.
        PlayerModel model;
        model.SetFailCount(4);
        model.SetCoin(9);
        model.AddVehicle(std::make_shared<VehicleStateVo>(3));
        model.Reset();
        EXPECT_EQ(model.Settings()->Language, language);
        EXPECT_EQ(*model.Settings(),
                  (SettingsVo{1, 1, 1, true, false, ControlType::A, Enum::CameraMode::Follow, language}));
        EXPECT_EQ(model.Coin(), 0);
        EXPECT_EQ(model.SelectedCarId(), 1);
        EXPECT_EQ(model.LastLevelIndex(), 0);
        EXPECT_TRUE(model.VehicleMap().Empty());
        EXPECT_EQ(*model.RewardData(), RewardUserData{});
        EXPECT_EQ(model.FailCount(), 4) << "untouched";
    }
    if (before) {
        setenv("LANG", saved.c_str(), 1);
    } else {
        unsetenv("LANG");
    }
    EXPECT_EQ(Model().Settings()->Volume, 1) << "reset once injected";
}

TEST(PlayerValuesTest, ValueObjectsStartAsTheGameExpects) {
    VehicleStateVo car(5);
    ASSERT_TRUE(car.Updrages);
    std::vector<UpgradeType> order;
    for (const auto& [type, level] : *car.Updrages) {
        order.push_back(type);
        EXPECT_EQ(level, 0);
    }
    EXPECT_THAT(order,
                ElementsAre(UpgradeType::Brakes, UpgradeType::Engine, UpgradeType::Tires, UpgradeType::FuelTank));
    EXPECT_TRUE(car.Upgradable());
    for (auto& [type, level] : *car.Updrages) level = 3;
    EXPECT_FALSE(car.Upgradable());
    EXPECT_FALSE(VehicleStateVo().Updrages);

    for (int index : {0, -3, 1}) {
        EXPECT_EQ(LevelResultVo(index).Index, 1);
        EXPECT_EQ(LevelResultVo(index).StarCount, 1);
    }
    LevelResultVo result(3);
    result.CollectedCoin = 10;
    result.StarCount = 3;
    result.RewardedCoin = 50;
    result.BonusCoin = 20;
    result.ElapsedTime = 65.25f;
    // More than the plain sum of the three amounts, which is 10 + 50 + 20 = 80.
    EXPECT_EQ(result.GetTotalCoin(), 100);
    EXPECT_EQ(result.ToString(), "3 -t: 01:05.250 -s: 3 --c 10, 50, 20, 100");
    result.CollectedCoin = INT_MAX;
    EXPECT_EQ(result.GetTotalCoin(), INT_MAX);
}

/// A record with every field away from its default, a result shared by two slots, a car painted and one without
/// upgrades, and values that the game does not name.
std::unique_ptr<PlayerModel> FullRecord() {
    auto model = std::make_unique<PlayerModel>();
    // Comes first because it makes the settings and the reward data that the lines below write
    // through; a bare model has neither.
    model->Reset();
    auto first = std::make_shared<LevelResultVo>(1);
    first->StarCount = 3;
    first->ElapsedTime = 42.5f;
    first->CollectedCoin = 12;
    first->RewardedCoin = 100;
    first->BonusCoin = 30;
    // The first and the third slot hold the same pointer, so the written graph has to refer to one
    // object twice and reading has to give one object back.
    model->SetResults({first, std::make_shared<LevelResultVo>(2), first});
    model->SetHardCurrency(-4);
    auto painted = std::make_shared<VehicleStateVo>(1);
    painted->Color = "#FF8800";
    painted->Updrages->Set(UpgradeType::Engine, 3);
    model->AddVehicle(painted);
    // The default constructor leaves the upgrade map null, unlike the one that takes an id, so a
    // missing object is written and read as well.
    auto odd = std::make_shared<VehicleStateVo>();
    odd->Id = 9999;  // not in any catalogue
    odd->FuelPercent = 55;
    odd->FuelPrice = 7;
    model->AddVehicle(odd);
    model->SetLastLevelIndex(3);
    model->SetSelectedCarId(9999);
    model->Settings()->Quality = -2;
    model->Settings()->ControllerType = ControlType(17);
    model->Settings()->CameraMode = Enum::CameraMode::Driver;
    model->Settings()->ControlTypeSelected = true;
    model->Settings()->Volume = 0.25f;
    model->Settings()->Language = "ar";
    model->SetFailCount(4);
    model->SetAveragePoint(5);
    model->SetTotalGainedCoin(6);
    model->SetTotalGainedDiamond(7);
    model->SetCoin(INT_MAX);
    model->SetLevel(8);
    *model->RewardData() = {1'800'000'000, 3, true, false, true};
    return model;
}

// Expects at least three results, as FullRecord makes them, because slots 0 and 2 are compared for
// being the same object. The ASSERT lines leave only this function, not the calling test.
void ExpectSameRecord(const PlayerModel& a, PlayerModel& b) {
    ASSERT_EQ(a.Results().size(), b.Results().size());
    for (std::size_t i = 0; i < a.Results().size(); ++i) EXPECT_EQ(*a.Results()[i], *b.Results()[i]) << i;
    EXPECT_EQ(b.Results()[0], b.Results()[2]) << "still one shared result";
    EXPECT_EQ(a.HardCurrency(), b.HardCurrency());
    ASSERT_EQ(a.VehicleMap().Size(), b.VehicleMap().Size());
    for (const auto& [id, car] : a.VehicleMap()) EXPECT_EQ(*car, *b.GetVehicleById(id)) << id;
    EXPECT_EQ(a.LastLevelIndex(), b.LastLevelIndex());
    EXPECT_EQ(a.SelectedCarId(), b.SelectedCarId());
    EXPECT_EQ(*a.Settings(), *b.Settings());
    EXPECT_EQ(a.FailCount(), b.FailCount());
    EXPECT_EQ(a.AveragePoint(), b.AveragePoint());
    EXPECT_EQ(a.TotalGainedCoin(), b.TotalGainedCoin());
    EXPECT_EQ(a.TotalGainedDiamond(), b.TotalGainedDiamond());
    EXPECT_EQ(a.Coin(), b.Coin());
    EXPECT_EQ(a.Level(), b.Level());
    EXPECT_EQ(*a.RewardData(), *b.RewardData());
}

// The bytes become an ObjectGraph, read with PlayerModel's own classes, and the graph becomes a
// model. Damage raises Error from here, whichever step meets it.
std::unique_ptr<PlayerModel> ReadBack(const std::string& bytes) {
    return PlayerModel::FromGraph(ObjectStream::Read(bytes, PlayerModel::Classes()));
}

TEST(PlayerRecordTest, AFullRecordComesBackWhole) {
    auto model = FullRecord();
    auto back = ReadBack(ObjectStream::Write(model->ToGraph()));
    ExpectSameRecord(*model, *back);
    EXPECT_EQ(int(back->Settings()->ControllerType), 17) << "an unknown value comes back as it was";

    PlayerModel bare;  // nothing set: no settings, no reward data, no results
    auto empty = ReadBack(ObjectStream::Write(bare.ToGraph()));
    EXPECT_FALSE(empty->Settings());
    EXPECT_FALSE(empty->RewardData());
    EXPECT_TRUE(empty->Results().empty());
}

// Puts the length in a single byte in front, which holds for texts of up to 127 characters; the
// longer names further down need two bytes.
std::string Text(std::string_view text) { return char(text.size()) + std::string(text); }
std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out.push_back(char(b));
    return out;
}

TEST(PlayerRecordTest, ClassesAreWrittenWithTheirNamesMemberOrderAndWidths) {
    std::string bytes = ObjectStream::Write(FullRecord()->ToGraph());
    // Each is a class record's name, member count, member names, member kinds and primitive codes.
    std::string reward = Text("Assets.Scripts.Model.Reward.RewardUserData") + Bytes({5, 0, 0, 0}) +
                         Text("<LastSessionTime>k__BackingField") + Text("<SuccessiveSessionCount>k__BackingField") +
                         Text("<LikeRewardState>k__BackingField") + Text("<FollowRewardState>k__BackingField") +
                         Text("<DownloadRewardState>k__BackingField") + Bytes({0, 0, 0, 0, 0}) +
                         Bytes({0x08, 0x08, 0x01, 0x01, 0x01});
    std::string library = "Dustline, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    // Each member has an entry in the list of kinds, but only those of kind 0 have a primitive
    // code after it: eight kinds here, five of them 0, and so five codes. The next thing written
    // is the class name of the first enum member.
    std::string settings =
        Text("Assets.Scripts.Model.Vo.SettingsVo") + Bytes({8, 0, 0, 0}) + Text("<Volume>k__BackingField") +
        Text("<Music>k__BackingField") + Text("<Quality>k__BackingField") + Text("<ShowRateUs>k__BackingField") +
        Text("<ControlTypeSelected>k__BackingField") + Text("<ControllerType>k__BackingField") +
        Text("<CameraMode>k__BackingField") + Text("<Language>k__BackingField") + Bytes({0, 0, 0, 0, 0, 4, 4, 1}) +
        Bytes({0x0b, 0x0b, 0x07, 0x01, 0x01}) + Text("Assets.Scripts.Enum.ControlType");
    // Member names are part of the saved bytes, Updrages with its spelling included, so a new name
    // in the class must not change what is written.
    std::string vehicle = Text("Assets.Scripts.Model.Vo.VehicleStateVo") + Bytes({5, 0, 0, 0}) +
                          Text("<Id>k__BackingField") + Text("_fuelPercent") + Text("<FuelPrice>k__BackingField") +
                          Text("<Updrages>k__BackingField") + Text("<Color>k__BackingField") + Bytes({0, 0, 0, 3, 1});
    std::string player = Text("Assets.Scripts.Model.PlayerModel") + Bytes({13, 0, 0, 0}) +
                         Text("<Results>k__BackingField") + Text("<HardCurrency>k__BackingField") +
                         Text("<VehicleMap>k__BackingField") + Text("<LastLevelIndex>k__BackingField") +
                         Text("<SelectedCarId>k__BackingField") + Text("<Settings>k__BackingField") +
                         Text("<FailCount>k__BackingField") + Text("<AveragePoint>k__BackingField") +
                         Text("<TotalGainedCoin>k__BackingField") + Text("<TotalGainedDiamond>k__BackingField") +
                         Text("_coin") + Text("<Level>k__BackingField") + Text("<RewardData>k__BackingField") +
                         Bytes({3, 0, 3, 0, 0, 4, 0, 0, 0, 0, 0, 0, 4});
    // Looks for each record as one unbroken run of bytes, so a member moved, renamed or given
    // another type is noticed, while the place of the record in the stream is left open.
    for (const std::string* part : {&reward, &settings, &vehicle, &player}) {
        EXPECT_NE(bytes.find(*part), std::string::npos) << *part;
    }
    EXPECT_NE(bytes.find(Text(library)), std::string::npos);
    EXPECT_NE(bytes.find(Text("Assets.Scripts.Enum.CameraMode") + Bytes({1, 0, 0, 0}) + Text("value__")),
              std::string::npos);
}

TEST(PlayerRecordTest, MapsNameTheRuntimesComparersAndArgumentsAndSavesWithTheFormerNamesStillLoad) {
    constexpr std::string_view system = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
    const std::string upgradeType =
        "Assets.Scripts.Enum.UpgradeType, Dustline, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    const std::string bytes = ObjectStream::Write(FullRecord()->ToGraph());
    // Each comparer is a class record of the runtime's library (record 4, then its id) with no members.
    for (const std::string& name :
         {"System.Collections.Generic.EnumEqualityComparer`1[[" + upgradeType + "]]",
          "System.Collections.Generic.GenericEqualityComparer`1[[System.Int32, " + std::string(system) + "]]"}) {
        // A length of 128 or more takes two bytes: the low seven bits with the top bit set, then
        // the rest. For 300 characters that is 44 | 0x80 = 172, then 2. Shorter names would need
        // the one-byte form of Text.
        const std::string named = Bytes({int(name.size() % 128) | 0x80, int(name.size() / 128)}) + name;
        const std::size_t at = bytes.rfind(named);  // after the map's member types, which name it too
        ASSERT_TRUE(at != std::string::npos && at >= 5) << name;
        // Before the length come four bytes of id and, before those, the record type, hence 5
        // back. The check that at is at least 5 keeps the index within the string.
        EXPECT_EQ(bytes[at - 5], 4) << name;
        EXPECT_EQ(bytes.substr(at + named.size(), 4), Bytes({0, 0, 0, 0})) << name;
    }
    EXPECT_NE(bytes.find("Dictionary`2[[" + upgradeType + "],[System.Int32, " + std::string(system) + "]]"),
              std::string::npos);
    EXPECT_EQ(bytes.find("GenericEqualityComparer`1[[Assets"), std::string::npos);
    EXPECT_EQ(bytes.find("[System.Int32]"), std::string::npos);

    // The first launch's save of an earlier build, whose names were bare.
    const std::string former =
        Files::Read(std::string(DUSTLINE_SOURCE_FOLDER) + "/tests/endurance/cases/save/first-launch.bin");
    // Makes sure that the saved sample still has a bare name, or loading it would prove nothing
    // about the former names.
    ASSERT_NE(former.find("GenericEqualityComparer`1[[System.Int32]]"), std::string::npos);
    const std::unique_ptr<PlayerModel> loaded = ReadBack(former);
    ASSERT_EQ(loaded->VehicleMap().Size(), 1u);
    const std::shared_ptr<VehicleStateVo> car = loaded->GetVehicleById(1);
    ASSERT_TRUE(car && car->Updrages);
    EXPECT_EQ(car->Updrages->Size(), 4u);
    const std::string again = ObjectStream::Write(loaded->ToGraph());
    EXPECT_EQ(again.find("GenericEqualityComparer`1[[System.Int32]]"), std::string::npos);
    // After one rewrite the bytes are stable: reading and writing them once more changes nothing.
    EXPECT_EQ(ObjectStream::Write(ReadBack(again)->ToGraph()), again);
}

TEST(PlayerRecordTest, DamagedRecordsRaiseAnError) {
    const std::string good = ObjectStream::Write(FullRecord()->ToGraph());
    ASSERT_NO_THROW(ReadBack(good));
    int errors = 0;
    for (std::size_t cut = 0; cut < good.size(); cut += 7) {
        EXPECT_THROW(ReadBack(good.substr(0, cut)), Error) << "cut at " << cut;
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        std::string bad = good;
        // XOR with a value other than 0 changes the byte in each case, so no round repeats the
        // good record.
        bad[at] = char(bad[at] ^ 0x5a);
        try {
            ReadBack(bad);  // a flipped primitive reads as another value; anything else must raise an error
        } catch (const Error&) {
            ++errors;
        }
    }
    // Only Error is caught above, so an exception of another type fails the test. Some flips
    // merely give another valid value, which is why the count asks for more than half and not for
    // all.
    EXPECT_GT(errors, int(good.size() / 2));

    // A graph that holds a plain string where the player's record should be.
    ObjectGraph other;
    other.AddString("not a record");
    EXPECT_THROW(PlayerModel::FromGraph(other), Error);
}

}  // namespace
}  // namespace dustline
