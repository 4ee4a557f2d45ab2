/*
 * Checks what the logger writes for each kind of event and where it goes. By default an event
 * becomes one line of JSON in a file, which Lines reads back. With an address in the deployment
 * file it is posted to a server instead, here one on the same machine. Events raised while the
 * network is unreachable are dropped.
 */
#include "services/analytics/ApplicationLogger.h"

#include <httplib.h>

#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/TextFormat.h"
#include "engine/net/WebTest.h"
#include "platform/analytics/AnalyticsClient.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

class AnalyticsTest : public EngineTest {
protected:
    std::vector<Json> Lines() {
        std::vector<Json> lines;
        const std::string path = Analytics::Destination();
        // No file means that nothing has been sent yet, which is an empty list and no error.
        if (!Files::Exists(path)) return lines;
        // The text is held in a variable because the pieces from Split only point into it.
        const std::string text = Files::Read(path);
        for (std::string_view line : Split(text, '\n')) {
            // A line break at the end of the file leaves an empty last piece, which is not JSON.
            if (!line.empty()) lines.push_back(Json::Parse(line));
        }
        return lines;
    }
    ApplicationLogger logger;
};

TEST_F(AnalyticsTest, EventsCarryTheirNamesAndTypedParametersInOrder) {
    logger.HeatmapEvent(3, 2, FormatFailPosition({12.54f, -3, 140.2f}), 7.5f);
    logger.LevelFail(3, "Stuck", 2, 7.5f, 20, 11, "B");
    logger.LikedOurGameClicked(true);
    logger.ControllerSettingsChangedMainMenu("C");
    const std::vector<Json> lines = Lines();
    // Stops here if an event is missing, since the checks below index the list.
    ASSERT_EQ(lines.size(), 4u);

    EXPECT_EQ(lines[0]["event"].AsText(), "heatmapEvent");
    EXPECT_EQ(lines[0]["parameters"].Keys(),
              (std::vector<std::string>{"level_id", "car_id", "fail_pos", "current_time"}));
    // Each coordinate is rounded to one decimal and always shows it: 12.54 becomes 12.5 and -3
    // becomes -3.0.
    EXPECT_EQ(lines[0]["parameters"]["fail_pos"].AsText(), "(12.5, -3.0, 140.2)");

    const Json& fail = lines[1]["parameters"];
    EXPECT_EQ(lines[1]["event"].AsText(), "levelFail");
    EXPECT_EQ(fail.Keys(), (std::vector<std::string>{"timeStamp", "level_id", "reason", "car_id", "duration",
                                                     "coinTarget", "coinCollected", "controllerType"}));
    // The stamp is the start time multiplied by ten million and cut to a whole number. No frame
    // has run, so the clock still stands at its start.
    EXPECT_EQ(fail["timeStamp"].AsInt64(), std::int64_t(Application::Options().startTime * 1e7));
    // Whole numbers and fractions must keep their kind in the JSON: the level is written as an
    // integer, the duration of 7.5 is not.
    EXPECT_TRUE(fail["level_id"].IsInteger());
    EXPECT_FALSE(fail["duration"].IsInteger());
    EXPECT_EQ(lines[2]["parameters"]["clicked"].AsText(), "True");
    EXPECT_EQ(lines[3]["event"].AsText(), "controllerSettingsChangedInGame");
}

TEST_F(AnalyticsTest, NothingIsSentOrKeptOffline) {
    Application::SetNetworkReachable(false);
    logger.LevelStart(1, "FirstTime", 1, "A");
    Application::SetNetworkReachable(true);
    logger.PauseGameInterstitialSeen(1);
    // A single line shows that the earlier event was not held back and sent once the network
    // returned.
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]["event"].AsText(), "pauseGameInterstitialSeen");
}

TEST_F(AnalyticsTest, TheFileStaysBounded) {
    const std::string padding(4000, 'x');
    // 600 events of more than 4000 bytes each make over 2.4 million bytes, enough to fill the file
    // and have it moved aside.
    for (int i = 0; i < 600; ++i) logger.ColorPurchased(padding, 1, i);
    const std::string path = Analytics::Destination();
    EXPECT_LE(Files::Read(path).size(), Analytics::kMaxFileBytes);
    EXPECT_TRUE(Files::Exists(Application::DataFolder() + "/analytics.1.jsonl"));
}

TEST_F(AnalyticsTest, AnAddressTakesTheEventsInsteadOfTheFile) {
    LoopbackServer<> host;
    // The server answers on a thread of its own, so the list is guarded wherever it is touched.
    std::mutex guard;
    std::vector<std::string> bodies;
    host.server.Post("/events", [&](const httplib::Request& request, httplib::Response&) {
        std::lock_guard lock(guard);
        bodies.push_back(request.body);
    });
    // The server's address is known only at run time, so the JSON is put together around it.
    Files::Replace(folder.Path() + "/deployment.json", R"({"analyticsUrl": ")" + host.Url("/events") + "\"}");
    options.deploymentFile = folder.Path() + "/deployment.json";
    // The deployment file is read at start-up, so the engine has to start again to pick up the
    // address.
    Relaunch();
    logger.GiftClaimed(2, 4, 750);
    EXPECT_TRUE(RunUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // fixed-step frames outrun a real host
            std::lock_guard lock(guard);
            return !bodies.empty();
        },
        60));
    std::lock_guard lock(guard);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(Json::Parse(bodies[0])["event"].AsText(), "giftClaimed");
    EXPECT_FALSE(Files::Exists(folder.Path() + "/analytics.jsonl"));
}

}  // namespace
}  // namespace dustline
