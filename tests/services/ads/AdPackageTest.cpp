/*
 * Checks the advert package by playing its videos on the simulated clock and asking for the result
 * afterwards. Creating the service starts the loads. A show then uses up what was loaded, and its
 * end starts the next load. The result is polled, not sent as an event, so it has to outlast that
 * load until somebody reads it.
 */
#include "services/ads/AdService.h"

#include "engine/core/Application.h"
#include "engine/scene/Scenes.h"
#include "platform/ads/VideoAdClient.h"
#include "support/EngineTest.h"

namespace dustline::ZembrelAds {
namespace {

class AdPackageTest : public EngineTest {};

TEST_F(AdPackageTest, PaidVideoAnswersRewardedOnceEvenAfterTheNextLoad) {
    AdService ads;
    ASSERT_TRUE(RunUntil([&] { return ads.IsRewardedAvailable(); }, 2));
    ASSERT_TRUE(ads.ShowRewarded());
    RunSeconds(3);
    EXPECT_EQ(ads.GetRewardedResult(), AdResult::Started);
    // Together with the 3 seconds above this makes 5.5, which is past the end of the video.
    RunSeconds(2.5f);
    ASSERT_TRUE(RunUntil([&] { return ads.IsRewardedAvailable(); }, 2));  // the reload has ended
    EXPECT_EQ(ads.GetRewardedResult(), AdResult::Rewarded);
    EXPECT_EQ(ads.GetRewardedResult(), AdResult::Loaded);  // used once: no second payment
}

TEST_F(AdPackageTest, SkippedVideoAndLeavingTheInterstitialEnd) {
    AdService ads;
    ASSERT_TRUE(RunUntil([&] { return ads.IsRewardedAvailable() && ads.IsInterstitialAvailable(); }, 2));
    ASSERT_TRUE(ads.ShowRewarded());
    RunSeconds(1);
    AdCards::TapClose();
    RunFrames(1);
    EXPECT_EQ(ads.GetRewardedResult(), AdResult::Skipped);

    ASSERT_TRUE(ads.ShowInterstitial());
    EXPECT_FALSE(ads.IsInterstitialAvailable());
    RunFrames(1);
    AdCards::TapClose();  // a close sets Rewarded and starts the next load at once
    // Read without a frame in between, so the result must be set during the tap itself.
    EXPECT_EQ(ads.GetInterstitialResult(), AdResult::Rewarded);
    EXPECT_TRUE(RunUntil([&] { return ads.IsInterstitialAvailable(); }, 2));
}

TEST_F(AdPackageTest, NothingLoadedShowsNothingAndCountsAsAFailedLoad) {
    // Set before the service is created, since creating it already starts loading.
    Application::SetNetworkReachable(false);
    AdService ads;
    RunFrames(3);
    EXPECT_FALSE(ads.IsRewardedAvailable());
    EXPECT_FALSE(ads.ShowRewarded());
    EXPECT_TRUE(Logged("AdService/Rewarded/Admob : Ad did not loaded"));
    EXPECT_EQ(ads.GetRewardedResult(), AdResult::FailedToLoad);
    EXPECT_FALSE(ads.ShowInterstitial());
    // A refused show must not leave the game halted behind an advert that never appeared.
    EXPECT_FALSE(Scenes::Suspended());
}

TEST_F(AdPackageTest, TheInterstitialGateOpensOnceAMinute) {
    EXPECT_TRUE(Ads::IsAMinutePassed());
    RunSeconds(30);
    EXPECT_FALSE(Ads::IsAMinutePassed());
    RunSeconds(31);
    // The refusal after 30 seconds does not restart the wait: 30 + 31 = 61 seconds have passed
    // since the gate last opened. Opening starts a new minute, so the next question is refused.
    EXPECT_TRUE(Ads::IsAMinutePassed());
    EXPECT_FALSE(Ads::IsAMinutePassed());
}

}  // namespace
}  // namespace dustline::ZembrelAds
