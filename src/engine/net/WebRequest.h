#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dustline {

struct HttpHeader {
    std::string name;
    std::string value;
};

/// What is asked of a host.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<HttpHeader> headers;
    std::string body;

    /// The part of a "local://" address between the scheme and any "?".
    std::string Path() const;
    /// After the "?", without it.
    std::string Query() const;
    /// The value of the first header of that name in any letter case; empty when there is none.
    std::string Header(std::string_view name) const;
};

/// What a host answers.
struct HttpResponse {
    int status = 200;
    std::vector<HttpHeader> headers;
    std::string body;
};

struct WebRequestLimits {
    // s, from the start to the last byte. It must have passed both on the engine's real-time clock and on the wall
    // clock, since under a fixed step frames outrun any real host.
    float timeout = 15;
    std::size_t maxBytes = 32 * 1024 * 1024;  // of the answer's body; a longer one fails
};

/// An exchange with a web host that the engine carries on between frames: no call blocks a frame. "http" and
/// "https" addresses go out, with certificates checked; "local://" ones are answered by the built-in `LocalHost`
/// on the next poll. Every other address, and any address while the network is unreachable, fails at once.
/// Dropping the last reference abandons the request.
class WebRequest {
public:
    static std::shared_ptr<WebRequest> Send(HttpRequest request, WebRequestLimits limits = {});
    static std::shared_ptr<WebRequest> Get(std::string url, WebRequestLimits limits = {});
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                            std::string contentType = "application/json", WebRequestLimits limits = {});
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const HttpRequest& Request() const { return request_; }
    bool Done() const { return done_; }
    /// Done with a status from 200 to 299 and no error.
    bool Succeeded() const { return done_ && error_.empty(); }
    /// Once done: why it failed, naming the address; empty on success. A status of 400 or more is an error too.
    const std::string& ErrorText() const { return error_; }

    /// 0 until an answer has arrived, and when none did.
    int Status() const { return response_.status; }
    const std::string& Body() const { return response_.body; }
    const std::vector<HttpHeader>& Headers() const { return response_.headers; }
    /// The last header of that name in any letter case; empty when there is none.
    std::string Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const;

    /// Ends it as failed, with the error "aborted".
    void Abort();

private:
    friend struct WebRequestAccess;
    struct Transfer;
    WebRequest(HttpRequest request, WebRequestLimits limits);
    void Finish(std::string error);

    HttpRequest request_;
    WebRequestLimits limits_;
    HttpResponse response_{.status = 0};
    std::string error_;
    bool done_ = false;
    double deadline_ = 0;                 // s, on the engine's real-time clock
    double wallDeadline_ = 0;             // s, on the steady clock
    std::unique_ptr<Transfer> transfer_;  // while it is under way
};

namespace Net {

/// Fetches `url` and returns the body; blocks until the answer is complete or `timeout` (s, wall clock) has passed.
/// Raises an error that names the address when it fails. For developer tools: a game frame never waits like this.
std::string Download(const std::string& url, float timeout = 30, std::size_t maxBytes = 32 * 1024 * 1024);

}  // namespace Net
}  // namespace dustline
