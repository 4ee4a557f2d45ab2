/*
 * Checks how the connection service judges whether the network can be reached, by probing a page
 * and reading marks in its answer. The pages come from handlers on the in-process host or from a
 * loopback web server. Answers arrive only while frames run, so the tests start a check, run
 * frames and then read the status. The last test asks the built-in host for the time instead.
 */
#include "services/connectivity/NetConnectionService.h"

#include <httplib.h>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/net/LocalHost.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebTest.h"
#include "platform/host/BuiltInHost.h"
#include "services/ServicesTest.h"

namespace dustline {
namespace {

class NetConnectionServiceTest : public ServicesTest {
protected:
    NetConnectionServiceTest() { Record(NetConnectionEvent::StatusChanged); }
};

TEST_F(NetConnectionServiceTest, TheBuiltInProbePageIsReachableAndEachCheckSendsTwoChanges) {
    auto service = Make<NetConnectionService>();
    service->Init(false);
    EXPECT_EQ(service->Status(), NetConnectionStatus::WaitForSignal);
    EXPECT_FALSE(service->Available());
    RunFrames(3);
    EXPECT_TRUE(service->Available());
    // Starting sends one change, from waiting to reachable. The later Check adds two, which makes
    // 3, and the repeated Init adds none.
    EXPECT_EQ(sent.size(), 1u);
    service->Init(true);  // a second start changes nothing
    service->Check();
    RunFrames(3);
    EXPECT_TRUE(service->Available());
    EXPECT_EQ(sent.size(), 3u);
}

TEST_F(NetConnectionServiceTest, AnswersWithoutTheMarksOrWithoutANetworkAreNotReachable) {
    struct Case {
        HttpResponse answer;
        bool reachable;
    };
    // Either mark is enough: the server header, whose name may be in any case but whose value must
    // match exactly, or the schema.org text in the body. A status of 500 is refused although its
    // body has the mark.
    const Case cases[] = {
        {{.headers = {{"server", "dustline-local"}}, .body = "portal"}, true},
        {{.headers = {{"Server", "DUSTLINE-LOCAL"}}, .body = "login page"}, false},
        {{.body = "<html itemtype=\"https://schema.org/WebPage\">"}, true},
        {{.status = 500, .body = "schema.org/WebPage"}, false},
    };
    BuiltInHost::Serve();
    auto service = Make<NetConnectionService>();
    service->Init(false);
    for (const Case& test : cases) {
        LocalHost::Handle("probe", [answer = test.answer](const HttpRequest&) { return answer; });
        service->Check();
        RunFrames(3);
        EXPECT_EQ(service->Available(), test.reachable) << test.answer.body;
    }
    // This answer has the right server header and would count as reachable, so only the network
    // switched off below can turn the status to NotReachable.
    LocalHost::Handle("probe", [](const HttpRequest&) {
        return HttpResponse{.headers = {{"Server", "dustline-local"}}};
    });
    Application::SetNetworkReachable(false);
    service->Check();
    RunFrames(3);
    EXPECT_EQ(service->Status(), NetConnectionStatus::NotReachable);
}

TEST_F(NetConnectionServiceTest, ARealPageIsProbedWithoutStallingAFrame) {
    LoopbackServer<> host;
    host.server.Get("/page", [](const httplib::Request&, httplib::Response& response) {
        // Longer than the 200 ms allowed for the three frames below, so a probe that waited for
        // the answer inside a frame would break that limit. The server header is a foreign one,
        // which leaves the body to prove the page.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        response.set_header("Server", "edge");
        response.set_content("<html itemtype=\"https://schema.org/WebPage\">", "text/html");
    });
    RelaunchWith(R"({"probeUrl": ")" + host.Url("/page") + "\"}");
    auto service = Make<NetConnectionService>();
    service->Init(false);
    const auto before = std::chrono::steady_clock::now();
    RunFrames(3);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(200));
    EXPECT_TRUE(RunUntil(
        [&] {
            // Gives the server real time to answer between the checks.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return service->Available();
        },
        60));
}

TEST_F(NetConnectionServiceTest, TheBuiltInHostTellsTheTimeInWholeSeconds) {
    BuiltInHost::Serve();
    auto request = WebRequest::Get("local://time");
    RunFrames(2);
    ASSERT_TRUE(request->Succeeded());
    // The start time is cut to an integer, because the page gives no fraction.
    EXPECT_EQ(request->Body(), std::to_string(std::int64_t(Application::Options().startTime)));
}

}  // namespace
}  // namespace dustline
