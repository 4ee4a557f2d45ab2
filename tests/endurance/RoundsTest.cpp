#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "app/launcher/ScreenState.h"
#include "app/launcher/Script.h"
#include "app/launcher/ScriptRunner.h"
#include "endurance/Counters.h"
#include "endurance/Endurance.h"
#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

// The first launch, up to the garage with the privacy question answered.
constexpr std::string_view kFirstLaunch = R"(until PrivacyPolicyController
wait 1
tap OnAcceptClick
until GarageScreenView
)";

// From the garage through the map into the level; the first time round, the choice of controls comes before it.
constexpr std::string_view kToTheLevel = R"(until GarageScreenView
wait 1
tap OnNextClick
until LevelScreenView
tap OnNextClick
)";
constexpr std::string_view kChooseControls = R"(until SelectControlScreenView
tap OnConfirm
)";
constexpr std::string_view kCrash = R"(until HudScreenView
wait 1
drive off
until FailScreenView
wait 1.5
)";

class EnduranceRounds : public EngineTest {
protected:
    void Play(std::string_view script) {
        std::ostringstream out;
        ScriptRunner runner(*engine, out, true);
        ASSERT_TRUE(runner.Run(ParseScript(script))) << runner.Failure();
    }
    /// An advert may cover the fail screen: the network's closes with a tap anywhere, our own with its cancel button.
    void CloseAdvert() {
        if (IsPresent("InterstitialAdCard")) Play("pointer 0 down 0.1 0.1\npointer 0 up 0.1 0.1\nwait 0.5\n");
        if (IsPresent("AdPanelView")) Play("tap OnCancelClick\nwait 0.5\n");
    }
    void CrashAndRetry() {
        ASSERT_NO_FATAL_FAILURE(Play(kCrash));
        CloseAdvert();
        ASSERT_NO_FATAL_FAILURE(Play("tap OnRetryClick\n"));
        ASSERT_NO_FATAL_FAILURE(Play(kCrash));
        CloseAdvert();
        ASSERT_NO_FATAL_FAILURE(Play("tap OnMenuMenuClick\nuntil GarageScreenView\nwait 2\n"));
    }
    /// Draws a few frames, so that what the screen shows holds its buffers and pictures.
    void Draw() {
        for (int i = 0; i < 3; ++i) engine->RunFrame(true);
    }
};

TEST_F(EnduranceRounds, GarageMapLevelCrashAndRetryLeaveEverythingFlat) {
    const int rounds = ShortOrLong(10, 200);
    constexpr int kWarmUp = 2;  // rounds that fill the caches that a long game keeps
    Scenes::Load("Main");
    ASSERT_NO_FATAL_FAILURE(Play(kFirstLaunch));
    std::vector<Counters> after;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        ASSERT_NO_FATAL_FAILURE(Play(kToTheLevel));
        if (round == 0) {
            ASSERT_NO_FATAL_FAILURE(Play(kChooseControls));
        }
        Draw();
        ASSERT_NO_FATAL_FAILURE(CrashAndRetry());
        Draw();
        after.push_back(Counters::Now());
        std::printf("round %d: %s\n", round + 1, after.back().Describe().c_str());
    }
    const Counters& settled = after[kWarmUp - 1];
    const Counters& last = after.back();
    EXPECT_EQ(last.objects, settled.objects);
    EXPECT_EQ(last.listeners, settled.listeners);
    EXPECT_EQ(last.gpuObjects, settled.gpuObjects);
    // Caches that fill and empty again make the heap go up and down from round to round, now and then by a few MiB
    // for a single round, so the median heap of the first settled rounds is set against the median of the last ones.
    const int window = std::max(3, (rounds - kWarmUp) / 5);
    const auto median = [&](int first) {
        std::vector<long> heaps;
        for (int round = first; round < first + window; ++round) heaps.push_back(after[std::size_t(round)].heapBytes);
        std::nth_element(heaps.begin(), heaps.begin() + window / 2, heaps.end());
        return heaps[std::size_t(window / 2)];
    };
    const long growthPerRound = (median(rounds - window) - median(kWarmUp)) / (rounds - window - kWarmUp);
    EXPECT_LT(growthPerRound, 16 * 1024) << "the heap grows by " << growthPerRound << " bytes a round";
}

}  // namespace
}  // namespace dustline
