/*
 * Checks where RewardModel gets its time from: the built-in host, or a real HTTP server named by
 * timeUrl in the launch settings. The time stays 0 until a valid answer arrives, and waiting for
 * it must not hold up the frames.
 */
#include <httplib.h>

#include "engine/core/Application.h"
#include "engine/net/WebTest.h"
#include "frame/player/RewardUserData.h"
#include "frame/reward/RewardModel.h"
#include "services/ServicesTest.h"

namespace dustline {
namespace {

class TimeServiceTest : public ServicesTest {
protected:
    // The user data has to be in place before RecordSession is called.
    std::shared_ptr<RewardModel> Clock() {
        auto clock = Make<RewardModel>();
        clock->SetUserData(std::make_shared<RewardUserData>());
        clock->RecordSession();
        return clock;
    }
};

TEST_F(TimeServiceTest, TheBuiltInHostSetsTheRewardClockToTheEnginesWallClock) {
    auto clock = Clock();
    RunFrames(3);
    EXPECT_EQ(clock->CurrentTime(), int(Application::Options().startTime));
}

TEST_F(TimeServiceTest, ARealTimeHostServesTheClockAndASlowOrGarbledOneLeavesItAtZero) {
    LoopbackServer<> host;
    host.server.Get("/now", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("1900000000", "text/plain");
    });
    host.server.Get("/garbled", [](const httplib::Request&, httplib::Response& response) {
        // The digits inside the markup must not be picked out; the clock stays at 0.
        response.set_content("<html>1900000000</html>", "text/html");
    });
    host.server.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        response.set_content("1900000000", "text/plain");
    });
    struct Case {
        std::string path;
        int expected;
    };
    // The slow host also ends at 1900000000, which still fits an int; its answer just comes later.
    for (const Case& test : {Case{"/now", 1900000000}, Case{"/garbled", 0}, Case{"/slow", 1900000000}}) {
        RelaunchWith(R"({"timeUrl": ")" + host.Url(test.path) + "\"}");
        auto clock = Clock();
        const auto before = std::chrono::steady_clock::now();
        RunFrames(3);
        // The slow answer takes 800 ms, so a request that blocked the frames would break this
        // limit of 300.
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(300)) << test.path;
        RunUntil(
            [&] {
                // Simulated frames can pass faster than real time, so this gives the server real
                // milliseconds to answer.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return clock->CurrentTime() != 0;
            },
            40);
        // For the garbled answer the wait above runs out, which is why its result isn't checked
        // there.
        EXPECT_EQ(clock->CurrentTime(), test.expected) << test.path;
    }
}

}  // namespace
}  // namespace dustline
