#include "services/connectivity/NetConnectionService.h"

#include "engine/core/Application.h"
#include "engine/net/LocalHost.h"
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
    LocalHost::Handle("probe", [](const HttpRequest&) {
        return HttpResponse{.headers = {{"Server", "dustline-local"}}};
    });
    Application::SetNetworkReachable(false);
    service->Check();
    RunFrames(3);
    EXPECT_EQ(service->Status(), NetConnectionStatus::NotReachable);
}

}  // namespace
}  // namespace dustline
