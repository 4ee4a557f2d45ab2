/*
 * Sends requests to servers on the loopback interface and checks answers, error texts, time
 * limits, size limits, certificates and the network switch. A request makes progress only as
 * frames run, so the tests call Finish() or RunFrames() before reading a result, while
 * Net::Download() returns the finished answer by itself. Failures do not throw from a request but
 * leave an error text in it; Download() turns them into an Error. The handlers run on the server's
 * side, so what they capture must live as long as they can be called.
 */
#include "engine/net/WebRequest.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/net/Net.h"
#include "engine/net/WebTest.h"

namespace dustline {
namespace {

using WebRequestTest = WebTest;

TEST_F(WebRequestTest, GetAndPostCarryHeadersAndBodies) {
    host.server.Get("/page", [](const httplib::Request& request, httplib::Response& response) {
        response.set_header("Server", "gws");
        response.set_content("hello " + request.get_header_value("X-Player"), "text/plain");
    });
    host.server.Post("/score", [](const httplib::Request& request, httplib::Response& response) {
        // A status other than 200 that still counts as success.
        response.status = 201;
        response.set_content(request.get_header_value("Content-Type") + " " + request.body, "text/plain");
    });

    const auto get = WebRequest::Send({.url = host.Url("/page"), .headers = {{"X-Player", "Ada"}}});
    const auto post = WebRequest::Post(host.Url("/score"), R"({"time":12.5})");
    EXPECT_FALSE(get->Done());  // nothing happens before the frame polls
    ASSERT_TRUE(Finish(get));
    ASSERT_TRUE(Finish(post));

    EXPECT_TRUE(get->Succeeded()) << get->ErrorText();
    EXPECT_EQ(get->Status(), 200);
    EXPECT_EQ(get->Body(), "hello Ada");
    EXPECT_EQ(get->Header("SERVER"), "gws");
    EXPECT_TRUE(get->HasHeader("content-type"));
    EXPECT_FALSE(get->HasHeader("X-Missing"));
    EXPECT_TRUE(post->Succeeded()) << post->ErrorText();
    EXPECT_EQ(post->Status(), 201);
    // The server sends back the content type and the body, which shows that Post() labels its body
    // as JSON without being told.
    EXPECT_EQ(post->Body(), R"(application/json {"time":12.5})");
}

TEST_F(WebRequestTest, AnErrorStatusFailsButKeepsTheAnswer) {
    host.server.Get("/gone", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        response.set_content("not here", "text/plain");
    });
    const auto request = WebRequest::Get(host.Url("/gone"));
    ASSERT_TRUE(Finish(request));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Status(), 404);
    EXPECT_EQ(request->Body(), "not here");
    // The server did answer, so status and body stay readable beside the error.
    EXPECT_EQ(request->ErrorText(), host.Url("/gone") + " answered 404");
}

TEST_F(WebRequestTest, ASlowServerTimesOutWithoutStallingAFrame) {
    // The server's handlers may still be waiting after this body returns, so what they share outlives it.
    struct Gate {
        std::mutex mutex;
        std::condition_variable released;
        bool release = false;
    };
    const auto gate = std::make_shared<Gate>();
    host.server.Get("/slow", [gate](const httplib::Request&, httplib::Response& response) {
        std::unique_lock lock(gate->mutex);
        // The predicate guards against wake-ups without a release, and the 5 s limit keeps a
        // server thread from waiting for good if the test ends early.
        gate->released.wait_for(lock, std::chrono::seconds(5), [&] { return gate->release; });
        response.set_content("late", "text/plain");
    });

    const auto request = WebRequest::Get(host.Url("/slow"), {.timeout = 0.5f});
    auto abandoned = WebRequest::Get(host.Url("/slow"));
    const auto start = std::chrono::steady_clock::now();
    const auto Since = [](auto from) { return std::chrono::duration<double>(std::chrono::steady_clock::now() - from); };
    int frames = 0;
    double slowest = 0;
    // The second condition ends the loop even if the request never times out; the checks below
    // then fail.
    while (!request->Done() && Since(start).count() < 5) {
        const auto frameStart = std::chrono::steady_clock::now();
        RunFrames(1);
        slowest = std::max(slowest, Since(frameStart).count());
        // Three frames have passed by then, so the request is dropped in mid-course, not before it
        // has begun.
        if (++frames == 3) abandoned.reset();  // dropping a request under way is safe
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const double waited = Since(start).count();
    {
        // Changed under the mutex, so that a handler between its check and its wait cannot miss
        // the signal.
        std::lock_guard lock(gate->mutex);
        gate->release = true;
    }
    // Both requests may have a handler waiting, so all are woken.
    gate->released.notify_all();

    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->ErrorText(), host.Url("/slow") + ": no complete answer within 0.5 s");
    EXPECT_GE(frames, 15);  // 0.5 s of the engine's clock at 30 frames a second
    // The time limit has to hold in real time as well: the sleeps of 15 frames add up to only
    // about 30 ms, far short of 0.45 s.
    EXPECT_GT(waited, 0.45);
    EXPECT_LT(waited, 1.5);
    // A frame that blocked on the silent server would take much longer than 50 ms.
    EXPECT_LT(slowest, 0.05);
}

TEST_F(WebRequestTest, AnOversizedAnswerIsCutOffAsAFailure) {
    const std::string big(5000, 'x');
    // This answer states its length of 5000 bytes in a header, before the body.
    host.server.Get("/sized", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(big, "text/plain");
    });
    host.server.Get("/streamed", [&](const httplib::Request&, httplib::Response& response) {
        // A chunked answer states no total length, so the limit can only be noticed while reading.
        // With pieces of 500 bytes, the third passes the 1000 allowed.
        response.set_chunked_content_provider("text/plain", [&](std::size_t offset, httplib::DataSink& sink) {
            if (offset < big.size()) return sink.write(big.data(), 500);
            sink.done();
            return true;
        });
    });
    for (const char* path : {"/sized", "/streamed"}) {
        const auto request = WebRequest::Get(host.Url(path), {.maxBytes = 1000});
        ASSERT_TRUE(Finish(request));
        EXPECT_FALSE(request->Succeeded()) << path;
        EXPECT_EQ(request->ErrorText(), host.Url(path) + ": the answer is larger than 1000 bytes");
    }
}

TEST_F(WebRequestTest, AGarbageAnswerFails) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is left at zero, so the system picks a free one; getsockname() then tells which.
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    // Listening begins before the request is sent, so the connection cannot be refused even if the
    // thread starts late.
    listen(listener, 1);
    std::thread answer([listener] {
        const int connection = accept(listener, nullptr, nullptr);
        char ignored[512];
        // Takes the request in before answering, since closing a socket with unread data can reset
        // the connection and lose the answer.
        [[maybe_unused]] auto read = recv(connection, ignored, sizeof ignored, 0);
        const char garbage[] = "\x01\x02 not a web answer \r\n\r\n";
        // One byte less than the array, to leave out the terminating zero.
        [[maybe_unused]] auto written = send(connection, garbage, sizeof garbage - 1, 0);
        close(connection);
    });

    const auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
    // An EXPECT, not an ASSERT: returning early would destroy a thread that has not been joined,
    // which ends the process.
    EXPECT_TRUE(Finish(request));
    answer.join();
    close(listener);
    EXPECT_FALSE(request->Succeeded());
    EXPECT_FALSE(request->ErrorText().empty());
}

TEST_F(WebRequestTest, AnUntrustedCertificateIsRefused) {
    Files::TemporaryFolder keys;
    const std::string key = keys.Path() + "/key.pem", certificate = keys.Path() + "/certificate.pem";
    // Needs the openssl command-line tool. The certificate is signed by itself and names the very
    // host that is asked, so the missing trusted issuer is what must make it fail.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key +
                             " -out " + certificate + " 2>/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0);
    LoopbackServer<httplib::SSLServer> secure(certificate.c_str(), key.c_str());
    secure.server.Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("trusted?", "text/plain");
    });
    const auto request = WebRequest::Get(secure.Url("/"));
    ASSERT_TRUE(Finish(request));
    EXPECT_FALSE(request->Succeeded());
    // Looks for the word to tell a refused certificate from any other failed connection.
    EXPECT_NE(request->ErrorText().find("certificate"), std::string::npos) << request->ErrorText();
}

TEST_F(WebRequestTest, OnlyWebAddressesGoOutAndNoneWhileTheNetworkIsOff) {
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "127.0.0.1/page", ""}) {
        const auto request = WebRequest::Get(url);
        // Refused within the call itself, without a frame.
        EXPECT_TRUE(request->Done()) << url;
        EXPECT_NE(request->ErrorText().find("only http, https and local"), std::string::npos) << url;
    }

    host.server.Get("/page", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("ok", "text/plain");
    });
    // Sent while the network is still on, to show that a request under way fails too, one frame
    // after the switch.
    const auto underWay = WebRequest::Get(host.Url("/page"));
    Application::SetNetworkReachable(false);
    const auto refused = WebRequest::Get(host.Url("/page"));
    EXPECT_TRUE(refused->Done());
    EXPECT_EQ(refused->ErrorText(), host.Url("/page") + ": the network is unreachable");
    RunFrames(1);
    EXPECT_TRUE(underWay->Done());
    EXPECT_FALSE(underWay->Succeeded());
    // Download() has no request to hand back, so the refusal arrives as an exception.
    EXPECT_THROW(Net::Download(host.Url("/page")), Error);

    Application::SetNetworkReachable(true);
    EXPECT_EQ(Net::Download(host.Url("/page")), "ok");
}

TEST_F(WebRequestTest, DownloadWaitsForTheAnswerAndRaisesAnErrorNamingTheAddress) {
    host.server.Get("/level", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"level":3})", "application/json");
    });
    EXPECT_EQ(Net::Download(host.Url("/level")), R"({"level":3})");
    try {
        Net::Download(host.Url("/missing"));
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), host.Url("/missing") + " answered 404");
    }
    // The same address answered above; here its 11 bytes exceed the 4 given as the last argument.
    EXPECT_THROW(Net::Download(host.Url("/level"), 30, 4), Error);
}

}  // namespace
}  // namespace dustline
