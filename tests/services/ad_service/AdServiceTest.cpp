/*
 * Drives the advert service over fake adapters, and once over its own, to check when it shows an
 * advert and what it reports afterwards. The fixture hands two fakes to the service but keeps
 * plain pointers to them, so a test can set whether an advert is ready and count the calls.
 * Adapters are set up once the network is reachable. The AdClosed events land in the list that the
 * base fixture records.
 */
#include "services/ad_service/AdService.h"

#include "frame/events/GameEvent.h"
#include "platform/ads/VideoAdClient.h"
#include "services/ServicesTest.h"
#include "services/analytics/ApplicationLogger.h"
#include "services/test_doubles/TestServices.h"

namespace dustline {
namespace {

/// An adapter whose advert is ready or not as the test says.
class FakeAdapter final : public IAdAdapter {
public:
    void Init(IAdServiceInternal& adService, int seconds) override {
        // The service may ask for set-up more than once, on its own Init and on a network change;
        // the first call wins.
        if (inited) return;
        inited = true;
        service = &adService;
        duration = seconds;
    }
    void Load() override { ++loads; }
    bool Show(bool) override {
        // A refused request returns before the count is reset, which the counter test relies on.
        if (!ready) return false;
        ++shown;
        count = 0;
        // Tells the service to start waiting for a close. The pointer comes from Init, so Init
        // must have run before an advert can be shown.
        service->CheckClosedThreadSafely();
        return true;
    }
    bool IsLoaded() const override { return ready; }
    bool IsInited() const override { return inited; }
    bool IsTimeUp() const override { return true; }
    int Duration() const override { return duration; }
    int RemainingTime() const override { return 0; }
    int Count() const override { return count; }
    void SetCount(int value) override { count = value; }
    const std::string& ZoneId() const override { return zone; }
    void SetZoneId(std::string id) override { zone = std::move(id); }

    IAdServiceInternal* service = nullptr;
    bool inited = false, ready = true;
    int duration = 0, loads = 0, shown = 0, count = 0;
    std::string zone;
};

class AdServiceTest : public ServicesTest {
protected:
    // The bindings come before Make, because the service gets its dependencies while it is made.
    AdServiceTest() {
        injector->BindValue<INetConnectionService>(net);
        injector->BindSingleton<IApplicationLogger, ApplicationLogger>();
        Record(AdEvent::AdClosed);
        service = Make<AdService>();
        auto made = std::make_unique<FakeAdapter>();
        // The service takes ownership below; this pointer stays valid while the service keeps the
        // adapter.
        interstitial = made.get();
        auto madeRewarded = std::make_unique<FakeAdapter>();
        rewarded = madeRewarded.get();
        service->SetAdapters(std::move(made), std::move(madeRewarded));
        service->SetInterstitialCount(3);
    }
    void BecomeReachable() {
        net.Init(false);
        // The fixture announces the change itself, on the dispatcher that the service listens to.
        dispatcher.Dispatch(NetConnectionEvent::StatusChanged);
    }
    TestNetConnectionService net;
    std::shared_ptr<AdService> service;
    FakeAdapter* interstitial = nullptr;
    FakeAdapter* rewarded = nullptr;
};

TEST_F(AdServiceTest, RequestsBeforeTheAdaptersAreReadyAnswerFalse) {
    service->Init();
    // The fake is ready from the start, so the refusal comes from the missing set-up and not from
    // a missing advert.
    EXPECT_FALSE(service->ShowInterstitial(AdShowType::Now));
    EXPECT_FALSE(service->ShowRewardBasedVideo(AdShowType::Now));
    BecomeReachable();
    EXPECT_TRUE(interstitial->inited && rewarded->inited);
    EXPECT_TRUE(service->ShowInterstitial(AdShowType::Now));
}

TEST_F(AdServiceTest, TheCounterShowsOnTheThirdRequestAndAnswersTrueOnlyWhenShown) {
    BecomeReachable();
    service->Init();
    EXPECT_FALSE(service->ShowInterstitial(AdShowType::Counter));
    EXPECT_FALSE(service->ShowInterstitial(AdShowType::Counter));
    // The limit is 3: two requests only count up, and the third reaches it and shows. The
    // adapter's Show then puts the count back to 0.
    EXPECT_TRUE(service->ShowInterstitial(AdShowType::Counter));
    EXPECT_EQ(interstitial->count, 0);
    interstitial->ready = false;
    service->SetInterstitialCount(1);
    EXPECT_FALSE(service->ShowInterstitial(AdShowType::Counter));  // due, but nothing to show
    // The count went from 0 to 1 and stays there, so the next request is due again.
    EXPECT_EQ(interstitial->count, 1);
}

TEST_F(AdServiceTest, ACloseEndsTheCheckOnceAndAStrayCloseIsDropped) {
    BecomeReachable();
    service->Init();
    service->Close();  // nobody is watching: dropped
    RunFrames(2);
    EXPECT_TRUE(sent.empty());
    ASSERT_TRUE(service->ShowInterstitial(AdShowType::Now));
    RunFrames(2);
    EXPECT_TRUE(sent.empty());  // still on screen
    service->Close();
    // The second close finds the wait already ended, so a single event is sent.
    service->Close();
    RunFrames(2);
    EXPECT_EQ(sent.size(), 1u);
    // Over the whole test each adapter loads once, though Close was called three times.
    EXPECT_EQ(interstitial->loads, 1);
    EXPECT_EQ(rewarded->loads, 1);
}

TEST_F(AdServiceTest, ThePlacementVideoPaysItsAmountOnlyWhenWatched) {
    // This service gets no fakes and so plays through its own adapters.
    auto real = Make<AdService>();
    real->SetRewardAmount(25);
    real->Init();
    BecomeReachable();
    ASSERT_TRUE(RunUntil([&] { return real->Rewarded()->IsLoaded(); }, 2));
    ASSERT_TRUE(real->ShowRewardBasedVideo(AdShowType::Now));
    // Long enough for the video to run to its end, which earns the amount.
    RunSeconds(6);
    EXPECT_EQ(real->CurrentRewardAmount(), 25);
    EXPECT_EQ(sent.size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return real->Rewarded()->IsLoaded(); }, 2));
    ASSERT_TRUE(real->ShowRewardBasedVideo(AdShowType::Now));
    RunFrames(2);
    // Closing early still sends AdClosed, but the amount is 0, so a listener must read the amount
    // and not take the event as payment.
    AdCards::TapClose();
    RunFrames(2);
    EXPECT_EQ(real->CurrentRewardAmount(), 0);
    EXPECT_EQ(sent.size(), 2u);
}

}  // namespace
}  // namespace dustline
