/*
 * Checks where the shared GameConfig takes its values from: built-in defaults, preferences applied
 * at start, and remote values set by key. Each test starts a SmallApplication first, which puts
 * the built-in values back, so changes made through Get do not leak into the next test.
 */
#include "frame/config/GameConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/storage/Preferences.h"
#include "support/SmallApplication.h"

namespace dustline {
namespace {

class GameConfigTest : public testing::Test {
protected:
    GameConfigTest() { app.Start(); }
    SmallApplication app;  // version 1.2.3
};

TEST_F(GameConfigTest, AFirstStartKeepsTheSteeringAndTakesTheBundleVersionFromTheAppsMinorNumber) {
    GameConfig& config = GameConfig::Get();
    config.ApplyStartOverrides();
    EXPECT_EQ(config.SteerMaxAngle, 120);
    EXPECT_EQ(config.TireMaxAngle, 38);
    EXPECT_EQ(config.AccelerometerSensitivity, 0.7f);
    // The app's version is 1.2.3, so its minor number gives 2.
    EXPECT_EQ(config.BundleVersion, 2);
    EXPECT_EQ(config.InitCoinAmount, 0);
}

TEST_F(GameConfigTest, SteeringPreferencesReplaceTheDefaultsAtTheNextStartOnly) {
    Preferences::SetFloat("Sensitivity", 1.5f);
    Preferences::SetFloat("SteerMaxAngle", 90);
    Preferences::SetString("TireMaxAngle", "wide");  // not a number: the built-in value stays
    GameConfig::Get().ApplyStartOverrides();
    EXPECT_EQ(GameConfig::Get().AccelerometerSensitivity, 1.5f);
    EXPECT_EQ(GameConfig::Get().SteerMaxAngle, 90);
    EXPECT_EQ(GameConfig::Get().TireMaxAngle, 38);

    // The preferences are written out before the restart. The sensitivity is then the built-in 0.7
    // again although 1.5 is stored, because ApplyStartOverrides has not run in the new
    // application.
    Preferences::Flush();
    app.Start();  // a new run starts from the built-in values
    EXPECT_EQ(GameConfig::Get().AccelerometerSensitivity, 0.7f);
}

TEST_F(GameConfigTest, RemoteValuesArriveInTheirMembersPrecisionAndUnusableOnesAreRefused) {
    GameConfig& config = GameConfig::Get();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* key;
        GameConfig::RemoteValue value;
        bool taken;
    };
    // Each row holds a key, a value and whether SetRemote should accept it. The refused ones cover
    // NaN, overflow, a zero where none is allowed, a number for a text member, and members that
    // cannot be set remotely.
    const Case cases[] = {
        {"StuckTime", 10.1, true},
        {"RewardCoinAmount", std::int64_t{0x1'0000'0007}, true},    // the low 32 bits: 7
        {"ShowRateUsPanelAfterEveryLevel", std::int64_t{0}, true},  // 0: never offered, which is allowed
        {"BundleVersion", std::string("12"), true},
        {"InHouseAdServerUrl", std::string("https://ads.example.org/ad/"), true},
        {"PedalAngle", kNaN, false},
        {"SteerMaxAngle", 1e39, false},            // beyond single precision
        {"AccelerometerSensitivity", 0.0, false},  // the tilt is divided by it
        {"CameraOrbitSpeed", std::int64_t{0}, false},
        {"InterstitialOrder", 3.0, false},
        {"CheckPointPrice", std::int64_t{5}, false},  // not remotely configurable
        {"DayOneReward", std::int64_t{5}, false},
        {"PaintPrice", std::int64_t{5}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(config.SetRemote(c.key, c.value), c.taken) << c.key;

    // 10.1 passes through single precision, whose nearest value is 10.100000381469727 when widened
    // again; a member that kept the full double would not match.
    EXPECT_EQ(config.StuckTime, 10.100000381469727);
    EXPECT_EQ(config.RewardCoinAmount, 7);
    EXPECT_EQ(config.ShowRateUsPanelAfterEveryLevel, 0);
    EXPECT_EQ(config.BundleVersion, 12);
    EXPECT_EQ(config.InHouseAdServerUrl, "https://ads.example.org/ad/");
    // From here on the members belong to refused values and must still hold their defaults.
    EXPECT_EQ(config.PedalAngle, 30);
    EXPECT_EQ(config.SteerMaxAngle, 120);
    EXPECT_EQ(config.AccelerometerSensitivity, 0.7f);
    EXPECT_EQ(config.CameraOrbitSpeed, 6);
    EXPECT_EQ(config.InterstitialOrder, "Admob");
    EXPECT_EQ(config.CheckPointPrice, 100);
    EXPECT_EQ(config.DayOneReward, 500);
    EXPECT_EQ(config.PaintPrice, 250);
}

TEST_F(GameConfigTest, EveryRemoteKeyReadsBackAsItsDefaultAndWritesBackUnchanged) {
    // This has to be a copy: Get returns the shared object, and a reference would compare it with
    // itself after the writes.
    const GameConfig before = GameConfig::Get();
    ASSERT_EQ(GameConfig::RemoteKeys().front().name, "InitCoinAmount");
    ASSERT_EQ(GameConfig::RemoteKeys().back().name, "RewardedOrder");
    // Writing each key's own value back shows that reading and writing agree on its type and that
    // no default is refused by the range checks.
    for (const GameConfig::RemoteKey& key : GameConfig::RemoteKeys()) {
        EXPECT_TRUE(GameConfig::Get().SetRemote(key.name, GameConfig::Get().Remote(key.name))) << key.name;
    }
    const GameConfig& after = GameConfig::Get();
    EXPECT_EQ(after.PedalRotateSpeed, before.PedalRotateSpeed);
    EXPECT_EQ(after.StuckTime, before.StuckTime);
    EXPECT_EQ(after.RewardedOrder, before.RewardedOrder);
    // Floats are handed out as doubles. The expected value is widened from 0.2f, because the
    // double 0.2 is a slightly different number.
    EXPECT_EQ(std::get<double>(after.Remote("SteerRestoreSpeed")), static_cast<double>(0.2f));
    // Reading a member that is not remotely configurable throws, while setting one returns false.
    EXPECT_THROW(after.Remote("PaintPrice"), std::exception);
}

}  // namespace
}  // namespace dustline
