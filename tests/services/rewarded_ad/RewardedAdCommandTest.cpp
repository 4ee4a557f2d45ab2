/*
 * Drives the rewarded-video commands through a context on a headless engine and judges them by
 * what they leave behind: coins and checkpoint in the models, and events counted by listeners. The
 * fixture builds the context first, then hooks its dispatcher. A test normally installs an ad
 * service with StartAds, dispatches a request, and runs frames so that the video and the polling
 * can move on. The counters add up through a test, so expected numbers are totals.
 */
#include "services/rewarded_ad/RewardedAdCommands.h"

#include <map>

#include "engine/core/Application.h"
#include "engine/scene/Scenes.h"
#include "frame/config/GameConfig.h"
#include "frame/player/PlayerModel.h"
#include "frame/run/GameModel.h"
#include "frame/screen/ScreenModel.h"
#include "mvc/Context.h"
#include "platform/ads/VideoAdClient.h"
#include "services/ads/AdService.h"
#include "services/analytics/ApplicationLogger.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

class RewardedAdContext : public Context {
public:
    using Context::Context;

protected:
    // The tests read coins and checkpoint through this context's injector, so the models are bound
    // as shared: the commands must change the same instances.
    void MapBindings() override {
        BindShared<IPlayerModel, PlayerModel>();
        BindShared<IGameModel, GameModel>();
        BindShared<IScreenModel, ScreenModel>();
        BindShared<IApplicationLogger, ApplicationLogger>();
        On<ShowRewardedAdCommand>(AdEvent::ShowRewardedAd);
        On<AdClosedCommand>(AdEvent::AdClosed);
    }
};
class RewardedAdBootstrap : public Bootstrap<RewardedAdContext> {};

class RewardedAdCommandTest : public EngineTest {
protected:
    RewardedAdCommandTest() {
        SceneObject& object = SceneObject::Create("Main");
        root = object.Add<RewardedAdBootstrap>();
        // The context is fetched after a first frame has run, and everything below needs it, since
        // Dispatcher() goes through that pointer.
        RunFrames(1);
        context = root->GetContext();
        for (EventKey key :
             {EventKey(GameEvent::LoadLevel), EventKey(GameEvent::SaveGame), EventKey(ScreenEvent::HideLoader)}) {
            // The key is captured by value because the loop variable is gone long before the
            // listener is called.
            Dispatcher().AddListener(key, Listener(this, [this, key](const Event&) { ++counts[Name(key)]; }));
        }
        Dispatcher().AddListener(ScreenEvent::OpenPanel,
                                 Listener(this, [this](const Event& event) { ++panels[event.Data<GameElement>()]; }));
    }
    // Any key but the first two is counted as HideLoader, so a further key in the constructor's
    // list needs its own branch here.
    static std::string Name(const EventKey& key) {
        if (key == EventKey(GameEvent::LoadLevel)) return "LoadLevel";
        if (key == EventKey(GameEvent::SaveGame)) return "SaveGame";
        return "HideLoader";
    }
    dustline::Dispatcher& Dispatcher() { return context->GetDispatcher(); }
    IPlayerModel& Player() { return context->GetInjector().Get<IPlayerModel>(); }
    IGameModel& Game() { return context->GetInjector().Get<IGameModel>(); }
    // Must run before a test expects a video. Two seconds are 60 frames of the fixed step, in
    // which the new service has to load one.
    void StartAds() {
        ZembrelAds::Ads::SetInstance(std::make_unique<ZembrelAds::AdService>());
        ASSERT_TRUE(RunUntil([] { return ZembrelAds::Ads::Instance()->IsRewardedAvailable(); }, 2));
    }
    void Request(RewardType type) { Dispatcher().Dispatch(AdEvent::ShowRewardedAd, type); }

    Ref<RewardedAdBootstrap> root;
    Context* context = nullptr;
    // Reading a key that was never counted gives 0, since operator[] inserts it.
    std::map<std::string, int> counts;
    std::map<GameElement, int> panels;
};

TEST_F(RewardedAdCommandTest, AWatchedCoinVideoPaysOnceWithOnePanelAndOneSave) {
    StartAds();
    const int before = Player().Coin();
    Request(RewardType::Coin);
    RunSeconds(12);  // the video, its reload, and many polls after it
    EXPECT_EQ(Player().Coin(), before + GameConfig::Get().RewardCoinAmount);
    // Exactly one, though the 12 seconds (360 frames) run on long after the payout: a poll that
    // paid again would raise the panel and save counts too.
    EXPECT_EQ(panels[GameElement::RewardPanel], 1);
    EXPECT_EQ(counts["SaveGame"], 1);
    EXPECT_EQ(counts["HideLoader"], 1);

    Request(RewardType::Coin);  // a second video, skipped: nothing more
    RunFrames(3);
    AdCards::TapClose();
    RunSeconds(3);
    // Coins and panel stay at the first video's totals, and skipping is not treated as a failure,
    // so no alert opens.
    EXPECT_EQ(Player().Coin(), before + GameConfig::Get().RewardCoinAmount);
    EXPECT_EQ(panels[GameElement::RewardPanel], 1);
    EXPECT_EQ(panels[GameElement::AlertPanel], 0);
}

TEST_F(RewardedAdCommandTest, WithoutAVideoOrANetworkCoinsEndInTheTryLaterAlert) {
    Request(RewardType::Coin);  // the ad package has not been made
    StartAds();
    // The network is off for this one request, so the requests before and after it fail for
    // reasons of their own.
    Application::SetNetworkReachable(false);
    Request(RewardType::Coin);
    Application::SetNetworkReachable(true);
    // Shown directly on the service, not through the command, to use up the loaded video without a
    // payout.
    ZembrelAds::Ads::Instance()->ShowRewarded();
    AdCards::TapClose();
    Request(RewardType::Coin);  // the video is still loading again
    RunSeconds(2);
    // One alert for each of the three requests: no service, no network, no video ready.
    EXPECT_EQ(panels[GameElement::AlertPanel], 3);
    EXPECT_EQ(context->GetInjector().Get<IScreenModel>().PanelName(), PanelName::TryLaterWarning);
    EXPECT_EQ(Player().Coin(), 0);
    EXPECT_FALSE(Scenes::Suspended());
}

/// A network that shows and then never reports an outcome.
class SilentAd final : public ZembrelAds::IAd {
public:
    void Initialize(const std::string&, const std::string&, Ref<SceneObject>) override {}
    bool IsLoaded() const override { return true; }
    void LoadAd() override {}
    bool Show() override { return true; }
    // The outcome stays at Opening on every call, so whoever polls for an end never sees one.
    ZembrelAds::AdResult GetResult() override { return ZembrelAds::AdResult::Opening; }
};

TEST_F(RewardedAdCommandTest, AVideoThatNeverEndsGivesUpWithTheTryLaterAlert) {
    StartAds();
    ZembrelAds::Ads::Instance()->SetNetworks({}, {std::make_shared<SilentAd>()});
    Request(RewardType::Coin);
    // Stops 2 seconds short of the polling limit, and the next 3 seconds end 1 second past it. The
    // alert must fall inside that gap, neither early nor missing.
    RunSeconds(ShowRewardedAdCommand::kPollSeconds * ShowRewardedAdCommand::kMaxPolls - 2);
    EXPECT_EQ(panels[GameElement::AlertPanel], 0);
    RunSeconds(3);
    EXPECT_EQ(panels[GameElement::AlertPanel], 1);
    EXPECT_EQ(Player().Coin(), 0);
}

TEST_F(RewardedAdCommandTest, AContinueKeepsTheMarkerOnlyWhenThePlayerWatchedToTheEnd) {
    StartAds();
    struct Case {
        bool skip;
        bool keepsMarker;
    };
    // Both passes share one engine and one ad service, so each sets up its own marker and clears
    // the counts.
    for (const Case test : {Case{false, true}, Case{true, false}}) {
        SceneObject& marker = SceneObject::Create("Checkpoint");
        Game().SetLastCheckPoint(marker.GetTransform());
        Game().SetIsCheckPointUsed(true);
        counts.clear();
        // The pass before used up the video, so the next request has to wait for the reload.
        ASSERT_TRUE(RunUntil([] { return ZembrelAds::Ads::Instance()->IsRewardedAvailable(); }, 2));
        Request(RewardType::Checkpoint);
        RunFrames(2);
        if (test.skip) AdCards::TapClose();
        RunSeconds(7);
        EXPECT_EQ(counts["LoadLevel"], 1) << test.skip;
        EXPECT_EQ(static_cast<bool>(Game().LastCheckPoint()), test.keepsMarker) << test.skip;
        EXPECT_EQ(Game().IsCheckPointUsed(), test.keepsMarker) << test.skip;
        if (Game().LastCheckPoint()) Destroy(Ref<SceneObject>(marker));
    }

    SceneObject& marker = SceneObject::Create("Checkpoint");
    Game().SetLastCheckPoint(marker.GetTransform());
    counts.clear();
    Application::SetNetworkReachable(false);
    Request(RewardType::Checkpoint);  // offline: no advert, a fresh start
    // Checked without running a frame: offline, the level load has to be dispatched within the
    // request itself.
    EXPECT_EQ(counts["LoadLevel"], 1);
    EXPECT_FALSE(Game().LastCheckPoint());
    EXPECT_FALSE(AdCards::Showing());
}

}  // namespace
}  // namespace dustline
