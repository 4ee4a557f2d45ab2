/*
 * Checks how fetched JSON values reach the shared GameConfig. A RemoteConfig component added to
 * the scene starts the fetch, and its values are written once frames have run. They are served by
 * a handler on the in-process host or by a loopback server whose address is set in a relaunch.
 * Because the configuration is global, the tests read it directly to see which keys were replaced,
 * which kept their value and which were written back.
 */
#include "services/remote_config/RemoteConfig.h"

#include <fmt/format.h>
#include <httplib.h>

#include "engine/core/Files.h"
#include "engine/net/LocalHost.h"
#include "engine/net/WebTest.h"
#include "engine/scene/Scenes.h"
#include "frame/events/GameEvent.h"
#include "platform/host/BuiltInHost.h"
#include "services/ServicesTest.h"

namespace dustline {
namespace {

class RemoteConfigContext : public Context {
public:
    using Context::Context;

protected:
    // Pairs the component with its mediator, which is how an event on this context's dispatcher
    // reaches it.
    void MapBindings() override { Mediate<RemoteConfig, RemoteConfigMediator>(); }
};
class RemoteConfigBootstrap : public Bootstrap<RemoteConfigContext> {};

class RemoteConfigTest : public ServicesTest {
protected:
    void Serve(std::string body) {
        // The built-in host is set up first, so that the handler below is the one that answers for
        // "config".
        BuiltInHost::Serve();
        LocalHost::Handle("config", [body](const HttpRequest&) { return HttpResponse{.body = body}; });
    }
    void Start() {
        SceneObject& object = SceneObject::Create("RemoteConfig", root->GetTransform());
        object.Add<RemoteConfig>();
    }
};

TEST_F(RemoteConfigTest, FetchedValuesReplaceTheirKeysAndRefusedOnesKeepTheirs) {
    Serve(R"({"RewardCoinAmount": 4294967496, "StuckTime": 10.1, "InHouseAdServerUrl": "https://ads.example/",
              "AccelerometerSensitivity": 0, "FuelPrice": null, "PedalAngle": "45"})");
    GameConfig& config = GameConfig::Get();
    Start();
    RunFrames(1);
    config.TireMaxAngle = 20;  // changed after the defaults were taken: written back as it was
    RunFrames(3);
    // 4294967496 less 4294967296, which is 2 to the power of 32, leaves 200.
    EXPECT_EQ(config.RewardCoinAmount, 200);  // the low 32 bits
    // The value passes through a float on its way, so it equals 10.1f widened to double and not
    // the double 10.1.
    EXPECT_EQ(config.StuckTime, double(10.1f));
    EXPECT_EQ(config.InHouseAdServerUrl, "https://ads.example/");
    EXPECT_EQ(config.AccelerometerSensitivity, 0.7f);  // divided by: zero is refused
    EXPECT_EQ(config.FuelPrice, 150);                  // not a number
    // Sent as the text "45", which is still read as a number for this key.
    EXPECT_EQ(config.PedalAngle, 45);
    // The answer does not name this key, so its default of 38 is written over the 20 set above.
    EXPECT_EQ(config.TireMaxAngle, 38);
}

TEST_F(RemoteConfigTest, ThePeriodicCheckWritesTheFetchedValuesBackEveryTwentySeconds) {
    Serve(R"({"PedalAngle": 45})");
    Start();
    RunFrames(4);
    GameConfig& config = GameConfig::Get();
    RemoteConfig& remote = *Scenes::FindComponent<RemoteConfig>();
    // Spoils the fetched value, so that seeing 45 again proves it was written back.
    config.PedalAngle = 1;
    remote.Run(remote.PeriodicCheckForRemoteConfig());
    RunFrames(1);
    EXPECT_EQ(config.PedalAngle, 45);
    config.PedalAngle = 1;
    // The first write came at once, so at 19 seconds the next is not yet due. Two more seconds
    // pass the 20.
    RunSeconds(19);
    EXPECT_EQ(config.PedalAngle, 1);
    RunSeconds(2);
    EXPECT_EQ(config.PedalAngle, 45);
}

TEST_F(RemoteConfigTest, AFailedOrGarbledFetchChangesNothing) {
    // An object cut off before its brace, an array and a page of markup. The first holds a
    // readable 5, yet nothing of it may be applied.
    for (const std::string body : {"{\"RewardCoinAmount\": 5", "[1, 2]", "<html>"}) {
        Serve(body);
        Start();
        RunFrames(4);
        EXPECT_EQ(GameConfig::Get().RewardCoinAmount, 150) << body;
    }
    // With the handler gone, the fetch itself fails, and this is logged as well as leaving the
    // default.
    LocalHost::Remove("config");
    Start();
    RunFrames(4);
    EXPECT_EQ(GameConfig::Get().RewardCoinAmount, 150);
    EXPECT_TRUE(Logged("remote configuration"));
}

TEST_F(RemoteConfigTest, TheMediatorFetchesAgainWhenAsked) {
    Serve(R"({"PaintPrice": 1, "FuelPrice": 160})");
    SceneObject& main = SceneObject::Create("Main");
    auto& bootstrap = main.Add<RemoteConfigBootstrap>();
    SceneObject::Create("RemoteConfig", main.GetTransform()).Add<RemoteConfig>();
    RunFrames(4);
    EXPECT_EQ(GameConfig::Get().FuelPrice, 160);
    EXPECT_EQ(GameConfig::Get().PaintPrice, 250);  // not a remote value
    Serve(R"({"FuelPrice": 170})");
    // The second answer is already being served when the event goes out, so 170 can only come from
    // a new fetch.
    bootstrap.GetContext()->GetDispatcher().Dispatch(GameEvent::FetchFirebase);
    RunFrames(4);
    EXPECT_EQ(GameConfig::Get().FuelPrice, 170);
}

TEST_F(RemoteConfigTest, AnAddressTheClientCannotUseIsOneErrorAndNoFetch) {
    RelaunchWith(R"({"remoteConfigUrl": "ftp://config.example/values"})");
    Start();
    RunFrames(4);
    EXPECT_TRUE(TakeError("Could not resolve all Firebase dependencies: UnavailableInvalid"));
    EXPECT_EQ(GameConfig::Get().RewardCoinAmount, 150);
}

TEST_F(RemoteConfigTest, ALoopbackServerServesTheValuesAndASlowOneStallsNoFrame) {
    LoopbackServer<> host;
    host.server.Get("/values", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"CheckPointPriceMultiplier": 7})", "application/json");
    });
    host.server.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        response.set_content("{}", "application/json");
    });
    // The slow page takes 1500 ms against the 500 allowed, so waiting for it in a frame would
    // show. "/values" must come last, as the wait after the loop needs the address set by the
    // final relaunch.
    for (const std::string path : {"/slow", "/values"}) {
        RelaunchWith(R"({"remoteConfigUrl": ")" + host.Url(path) + "\"}");
        Start();
        const auto before = std::chrono::steady_clock::now();
        RunFrames(3);
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500)) << path;
    }
    EXPECT_TRUE(RunUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return GameConfig::Get().CheckPointPriceMultiplier == 7;
        },
        60));
}

TEST_F(RemoteConfigTest, IntegerKeysKeepTheirValuesForNullTextBooleanOrHugeValuesFromALoopbackServer) {
    LoopbackServer<> host;
    std::string body;
    // The body is captured by reference, so each round's text is served without a new handler. It
    // has to be complete before Start sends the request.
    host.server.Get("/values", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(body, "application/json");
    });
    std::vector<std::string_view> integers;
    for (const GameConfig::RemoteKey& key : GameConfig::RemoteKeys()) {
        if (key.kind == GameConfig::Kind::Integer) integers.push_back(key.name);
    }
    // Guards the loops below, which would pass without checking anything if no integer key were
    // found.
    ASSERT_EQ(integers.size(), 8u);
    for (const std::string hostile : {"null", "\"many\"", "true", "false", "1e30", "-1e300", "[3]", "{}"}) {
        SCOPED_TRACE(hostile);
        RelaunchWith(R"({"remoteConfigUrl": ")" + host.Url("/values") + "\"}");
        // A copy, taken after the relaunch and before the fetch, to compare each key with.
        const GameConfig before = GameConfig::Get();
        // PedalAngle carries a good value as a signal: once it reads 44 the answer has been
        // applied, and integer keys that still hold their old values were refused and not merely
        // late.
        body = "{\"PedalAngle\": 44";
        for (std::string_view key : integers) body += fmt::format(", \"{}\": {}", key, hostile);
        body += "}";
        Start();
        ASSERT_TRUE(RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return GameConfig::Get().PedalAngle == 44;
            },
            60));
        for (std::string_view key : integers) EXPECT_EQ(GameConfig::Get().Remote(key), before.Remote(key)) << key;
    }
}

}  // namespace
}  // namespace dustline
