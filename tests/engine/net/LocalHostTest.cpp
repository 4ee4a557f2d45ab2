#include "engine/net/LocalHost.h"

#include "engine/core/Log.h"
#include "engine/net/Net.h"
#include "engine/net/WebTest.h"

namespace dustline {
namespace {

using LocalHostTest = WebTest;

TEST_F(LocalHostTest, HandlersAnswerOnTheNextPoll) {
    HttpRequest seen;
    LocalHost::Handle("time", [&](const HttpRequest& request) {
        // Copies the request out for the checks below; `seen` is held by reference.
        seen = request;
        return HttpResponse{.headers = {{"Server", "local"}}, .body = "1800000000"};
    });
    // The trailing slash makes this handler serve all paths that begin with "ads/", unless one is
    // registered for the exact path.
    LocalHost::Handle("ads/",
                      [](const HttpRequest& request) { return HttpResponse{.body = "list " + request.Path()}; });
    LocalHost::Handle("ads/special.xml", [](const HttpRequest&) { return HttpResponse{.body = "special"}; });
    LocalHost::Handle("broken", [](const HttpRequest&) -> HttpResponse { throw Error("the list is empty"); });

    const auto time = WebRequest::Send(
        {.method = "POST", .url = "local://time?zone=utc", .headers = {{"X-Key", "7"}}, .body = "now"});
    EXPECT_FALSE(time->Done());
    RunFrames(1);
    ASSERT_TRUE(time->Succeeded()) << time->ErrorText();
    EXPECT_EQ(time->Body(), "1800000000");
    // Header names are compared without regard to case, here and in the request.
    EXPECT_EQ(time->Header("server"), "local");
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.Path(), "time");
    EXPECT_EQ(seen.Query(), "zone=utc");
    EXPECT_EQ(seen.Header("x-key"), "7");
    EXPECT_EQ(seen.body, "now");

    // An unknown path gives a full 404 answer with a body, whereas a handler that throws gives
    // status 0, no body and the exception's text.
    const struct {
        const char* url;
        int status;
        const char* body;
        const char* error;
    } cases[] = {
        {"local://ads/com.example.game.xml", 200, "list ads/com.example.game.xml", ""},
        {"local://ads/special.xml", 200, "special", ""},
        {"local://nothing", 404, "nothing is served at local://nothing", "local://nothing answered 404"},
        {"local://broken", 0, "", "local://broken: the list is empty"},
    };
    for (const auto& expected : cases) {
        const auto request = WebRequest::Get(expected.url);
        RunFrames(1);
        EXPECT_TRUE(request->Done()) << expected.url;
        EXPECT_EQ(request->Status(), expected.status) << expected.url;
        EXPECT_EQ(request->Body(), expected.body) << expected.url;
        EXPECT_EQ(request->ErrorText(), expected.error) << expected.url;
    }

    EXPECT_EQ(Net::Download("local://ads/special.xml"), "special");
    LocalHost::Remove("ads/special.xml");
    // With the exact handler gone, the same address falls to the "ads/" handler.
    EXPECT_EQ(Net::Download("local://ads/special.xml"), "list ads/special.xml");
}

}  // namespace
}  // namespace dustline
