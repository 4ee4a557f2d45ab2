#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Time.h"
#include "engine/net/Net.h"
#include "engine/net/WebRequest.h"
#include "support/SmallApplication.h"

namespace dustline {

/// An HTTP server on 127.0.0.1 for the length of a test. It closes each connection after one answer, so that it
/// stops at once.
template <class Server = httplib::Server>
class LoopbackServer {
public:
    template <class... Arguments>
    explicit LoopbackServer(Arguments&&... arguments) : server(std::forward<Arguments>(arguments)...) {
        server.set_keep_alive_max_count(1);
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    ~LoopbackServer() {
        server.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const {
        return (std::is_same_v<Server, httplib::Server> ? "http" : "https") + std::string("://127.0.0.1:") +
               std::to_string(port_) + path;
    }

    Server server;

private:
    int port_ = 0;
    std::thread thread_;
};

/// The application with a loopback host and fixed-step frames that only poll the web.
class WebTest : public testing::Test {
protected:
    WebTest() { app.Start(); }

    static void RunFrames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            Time::BeginFrame(1.0 / 30, true);
            Net::Poll();
        }
    }
    /// Runs frames until `done`, for at most 5 s of wall time: fixed-step frames outrun a real host.
    template <class Condition>
    static bool RunUntil(Condition done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    static bool Finish(const std::shared_ptr<WebRequest>& request) {
        return RunUntil([&] { return request->Done(); });
    }

    SmallApplication app;
    LoopbackServer<> host;
};

}  // namespace dustline
