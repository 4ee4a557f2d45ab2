/*
 * Plays rewarded videos and interstitials on simulated frames and records their callbacks in a
 * journal, whose order is what the tests compare. An ad goes from Load through a wait for IsLoaded
 * to Show, and the scenes stay suspended while its card is up. A rewarded video ends by itself, an
 * interstitial at a tap.
 */
#include "platform/ads/VideoAdClient.h"

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/net/LocalHost.h"
#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

class VideoAdClientTest : public EngineTest {
protected:
    // The callbacks write into this fixture, so they must not run after it is gone.
    AdCallbacks Journal() {
        return {.loaded = [this] { journal.push_back("loaded"); },
                .failedToLoad = [this](const std::string&) { journal.push_back("failed"); },
                .opening = [this] { journal.push_back("opening"); },
                .started = [this] { journal.push_back("started"); },
                .rewarded = [this] { journal.push_back("rewarded"); },
                .closed = [this] { journal.push_back("closed"); },
                .leavingApplication = [this] { journal.push_back("left"); }};
    }
    std::vector<std::string> journal;
    // Goes along with callbacks given to the rewarded ad, which the fixture doesn't own. Declared
    // after the journal, this reference is released before the journal is destroyed.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

TEST_F(VideoAdClientTest, RewardedVideoSuspendsTheGameAndPaysAfterFiveSeconds) {
    auto video = RewardedVideoAd::Instance();
    video->AddCallbacks(Journal(), alive);
    video->Load("rewarded-main");
    ASSERT_TRUE(RunUntil([&] { return video->IsLoaded(); }, 2));
    video->Show();
    RunFrames(2);
    EXPECT_TRUE(Scenes::Suspended());
    EXPECT_TRUE(AdCards::Showing());
    EXPECT_NE(AdCards::ShownText().find("rewarded-main"), std::string::npos);
    // Stops short of the five seconds; the 0.6 that follows takes the total past 5.1, where the
    // reward and the closing are due.
    RunSeconds(4.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"loaded", "opening", "started"}));
    RunSeconds(0.6f);
    EXPECT_EQ(journal, (std::vector<std::string>{"loaded", "opening", "started", "rewarded", "closed"}));
    // The game resumes a frame after "closed", so the checks below need this step.
    RunFrames(1);
    EXPECT_FALSE(Scenes::Suspended());
    EXPECT_FALSE(AdCards::Showing());
}

TEST_F(VideoAdClientTest, SkippedRewardedVideoClosesWithoutPaying) {
    auto video = RewardedVideoAd::Instance();
    video->AddCallbacks(Journal(), alive);
    video->Load("rewarded-main");
    ASSERT_TRUE(RunUntil([&] { return video->IsLoaded(); }, 2));
    video->Show();
    RunSeconds(2);
    // Closing after about two seconds leaves "rewarded" out of the journal.
    EXPECT_TRUE(AdCards::TapClose());
    RunFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"loaded", "opening", "started", "closed"}));
    EXPECT_FALSE(Scenes::Suspended());
}

TEST_F(VideoAdClientTest, InterstitialClosesAtATapAndStaysUntilThen) {
    InterstitialAd ad("interstitial-main");
    ad.SetCallbacks(Journal());
    ad.Load();
    ASSERT_TRUE(RunUntil([&] { return ad.IsLoaded(); }, 2));
    ad.Show();
    // Twice the length of a rewarded video, to show that no timer closes this one.
    RunSeconds(10);
    EXPECT_TRUE(AdCards::Showing());
    EXPECT_TRUE(Scenes::Suspended());
    AdCards::TapClose();
    RunFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"loaded", "opening", "closed"}));
    // Showing uses the ad up; another Show needs a new Load.
    EXPECT_FALSE(ad.IsLoaded());
}

TEST_F(VideoAdClientTest, LoadsFailOfflineAndOnAGarbledAnswer) {
    InterstitialAd ad("interstitial-main");
    ad.SetCallbacks(Journal());
    Application::SetNetworkReachable(false);
    ad.Load();
    RunFrames(3);
    // Back online before the second load, so that its failure can come from the answer alone.
    Application::SetNetworkReachable(true);
    // The JSON breaks off before its closing brace.
    LocalHost::Handle("ads/video/", [](const HttpRequest&) { return HttpResponse{.body = "{\"title\": 3"}; });
    ad.Load();
    RunFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"failed", "failed"}));
    EXPECT_FALSE(ad.IsLoaded());
    ad.Show();  // nothing to show
    EXPECT_FALSE(AdCards::Showing());
}

}  // namespace
}  // namespace dustline
