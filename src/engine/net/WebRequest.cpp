/*
 * Carries web requests on from frame to frame through libcurl, and answers "local" ones in this
 * process. Send either finishes a request at once with an error or lists it in Traffic; Net::Poll
 * then answers, advances, completes or times out what is listed. Outcome and Judge turn a result
 * into an error text, empty on success, and Finish stores it and lets the transfer go.
 * Net::Download applies the same checks to a single request but blocks until it has ended. Traffic
 * holds weak pointers only, so a request lives as long as its callers keep it.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/Time.h"
#include "engine/net/LocalHost.h"
#include "engine/net/Net.h"
#include "engine/net/Reachability.h"

namespace dustline {
namespace {

constexpr long kMaxRedirects = 5;
constexpr const char* kProtocols = "http,https";
// Hosts that libcurl contacts directly even when a proxy is configured.
constexpr const char* kNeverProxied = "localhost,127.0.0.1,::1";

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// Lower-cases what stands before "://", so "HTTPS" and "https" are the same. Without that mark the
// result is empty, which callers turn down as an unknown scheme.
std::string Scheme(std::string_view url) {
    const std::size_t end = url.find("://");
    std::string scheme(url.substr(0, end == std::string_view::npos ? 0 : end));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), Lower);
    return scheme;
}

// A steady clock, so setting the system's time does not move a deadline. Only differences between
// its values mean anything.
double WallNow() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

void StartCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Unreachable(const std::string& url) { return fmt::format("{}: the network is unreachable", url); }

std::string TooLarge(const std::string& url, std::size_t maxBytes) {
    return fmt::format("{}: the answer is larger than {} bytes", url, maxBytes);
}

std::string TimedOut(const std::string& url, float seconds) {
    return fmt::format("{}: no complete answer within {:g} s", url, seconds);
}

/// Why an answer counts as a failure; empty when it does not.
std::string Judge(const std::string& url, const HttpResponse& response, const WebRequestLimits& limits) {
    // A body of exactly maxBytes passes. For a local answer this is the only check of its size.
    if (response.body.size() > limits.maxBytes) return TooLarge(url, limits.maxBytes);
    if (response.status < 200 || response.status > 299) return fmt::format("{} answered {}", url, response.status);
    return {};
}

/// The built-in host's answer; an error that its handler raises becomes the error text.
std::string AnswerLocally(const HttpRequest& request, const WebRequestLimits& limits, HttpResponse& response) {
    try {
        response = LocalHost::Answer(request);
    } catch (const std::exception& error) {
        // Status 0 stands for no answer at all, as it does in a new Transfer.
        response = {.status = 0};
        return fmt::format("{}: {}", request.url, error.what());
    }
    return Judge(request.url, response, limits);
}

}  // namespace

/// One exchange through libcurl.
struct WebRequest::Transfer {
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    CURLM* multi = nullptr;  // while it is added to one
    std::size_t maxBytes = 0;
    // Set by Write, so that Outcome can tell its deliberate stop from other write errors.
    bool tooLarge = false;
    HttpResponse response{.status = 0};
    char error[CURL_ERROR_SIZE] = {};

    // libcurl keeps the addresses of this object and of its error buffer, so a Transfer must stay
    // where it was built until its handle is cleaned up.
    Transfer(const HttpRequest& request, const WebRequestLimits& limits) : maxBytes(limits.maxBytes) {
        if (!easy) throw Error("{}: the web library could not start a request", request.url);
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
        // Redirects need their own list, or a server could send the request on to a scheme outside
        // kProtocols.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        // Keeps libcurl from using signals for its timeouts, which do not go well with several
        // threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_NOPROXY, kNeverProxied);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        // Refuses an answer by its announced size; Write counts what really arrives, which also
        // covers answers that announce none.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::ReadHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);

        if (request.method == "POST") {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
        } else if (request.method == "HEAD") {
            // If HEAD were only named as a custom method, libcurl would wait for a body that never
            // comes.
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else if (request.method != "GET") {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
        // A body given with GET or HEAD is not sent. For a method such as PUT, the body options
        // select a POST and CUSTOMREQUEST supplies the word that is sent.
        if (request.method != "GET" && request.method != "HEAD") {
            // The request outlives the transfer, so its body need not be copied.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        }
        for (const HttpHeader& header : request.headers)
            headers = curl_slist_append(headers, (header.name + ": " + header.value).c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    }

    ~Transfer() {
        // The order matters: the handle leaves the multi handle before it is cleaned up, and the
        // header list is freed last because the handle still refers to it.
        if (multi) curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self) {
        Transfer& transfer = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        // With a limit of 100 and 90 bytes stored, a block of 10 is kept and one of 11 ends the
        // transfer. Returning fewer bytes than were offered is what makes libcurl stop.
        if (transfer.response.body.size() + bytes > transfer.maxBytes) {
            transfer.tooLarge = true;
            return 0;  // ends the transfer
        }
        transfer.response.body.append(data, bytes);
        return bytes;
    }

    // libcurl calls this once for each complete header line. Lines without a colon, such as the
    // blank one at the end, are passed over but still reported as consumed, or the transfer would
    // fail.
    static std::size_t ReadHeader(char* data, std::size_t size, std::size_t count, void* self) {
        Transfer& transfer = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        std::string_view line(data, bytes);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        if (line.starts_with("HTTP/")) {
            transfer.response.headers.clear();  // each redirect starts a new set
        } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
            transfer.response.headers.push_back({std::string(line.substr(0, colon)), std::string(value)});
        }
        return bytes;
    }

    /// Once libcurl has ended it: the status and the error text.
    std::string Outcome(CURLcode code, const std::string& url, const WebRequestLimits& limits) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        // Comes before the general case, because a stop by Write reaches here as a mere write
        // error.
        if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) return TooLarge(url, limits.maxBytes);
        if (code == CURLE_OPERATION_TIMEDOUT) return TimedOut(url, limits.timeout);
        // libcurl does not always fill the buffer, so its general text for the code stands in.
        if (code != CURLE_OK) return fmt::format("{}: {}", url, error[0] ? error : curl_easy_strerror(code));
        return Judge(url, response, limits);
    }
};

namespace {

struct Traffic {
    CURLM* multi = nullptr;
    std::vector<std::weak_ptr<WebRequest>> underWay;
    long polls = 0;

    // Requests are ended first, since a Transfer's destructor still uses the multi handle.
    ~Traffic() {
        Net::ShutDown();
        if (multi) curl_multi_cleanup(multi);
    }

    // The shared pointers keep the requests alive while the caller works through them, even if a
    // handler drops the last outside reference.
    std::vector<std::shared_ptr<WebRequest>> Live() {
        std::vector<std::shared_ptr<WebRequest>> live;
        for (const auto& weak : underWay) {
            if (auto request = weak.lock(); request && !request->Done()) live.push_back(std::move(request));
        }
        return live;
    }
};

PerRun<Traffic> traffic;

}  // namespace

struct WebRequestAccess {
    static void Answer(WebRequest& request) {
        std::string error = AnswerLocally(request.request_, request.limits_, request.response_);
        request.Finish(std::move(error));
    }

    static void Complete(WebRequest& request, CURLcode code) {
        std::string error = request.transfer_->Outcome(code, request.request_.url, request.limits_);
        // Has to come before Finish, which destroys the transfer together with its response.
        request.response_ = std::move(request.transfer_->response);
        request.Finish(std::move(error));
    }

    static void Check(WebRequest& request, double now, double wallNow) {
        // Both clocks must have passed their deadlines. With a timeout of 10 s, a jump of the
        // engine's clock to 12 s ends nothing while only 3 s have really gone by.
        if (now >= request.deadline_ && wallNow >= request.wallDeadline_)
            request.Finish(TimedOut(request.request_.url, request.limits_.timeout));
    }

    static bool Remote(const WebRequest& request) { return request.transfer_ != nullptr; }

    static void Fail(WebRequest& request, std::string error) { request.Finish(std::move(error)); }

    /// Waits for the whole answer.
    static std::string Fetch(const HttpRequest& request, const WebRequestLimits& limits, HttpResponse& response) {
        StartCurl();
        WebRequest::Transfer transfer(request, limits);
        // libcurl takes 0 as no timeout at all, so the least is 1 ms; 2.5 s becomes 2500.
        curl_easy_setopt(transfer.easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(limits.timeout, 0.001f) * 1000));
        std::string error = transfer.Outcome(curl_easy_perform(transfer.easy), request.url, limits);
        response = std::move(transfer.response);
        return error;
    }
};

WebRequest::WebRequest(HttpRequest request, WebRequestLimits limits) : request_(std::move(request)), limits_(limits) {}

// Defined here because deleting the transfer needs the complete Transfer type.
WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Send(HttpRequest request, WebRequestLimits limits) {
    std::shared_ptr<WebRequest> sent(new WebRequest(std::move(request), limits));
    WebRequest& self = *sent;
    self.deadline_ = Time::RealNow() + limits.timeout;
    self.wallDeadline_ = WallNow() + limits.timeout;
    const std::string scheme = Scheme(self.request_.url);
    // Checked before the scheme, so "local" requests fail too while the network is unreachable.
    // Poll and Download keep to the same rule.
    if (!Application::NetworkReachable()) {
        self.Finish(Unreachable(self.request_.url));
    } else if (scheme == "local") {
        // Only listed here; the handler runs in a poll, not inside Send.
        traffic->underWay.push_back(sent);
    } else if (scheme != "http" && scheme != "https") {
        self.Finish(fmt::format("{}: only http, https and local addresses are fetched", self.request_.url));
    } else {
        StartCurl();
        if (!traffic->multi) traffic->multi = curl_multi_init();
        self.transfer_ = std::make_unique<Transfer>(self.request_, limits);
        // Lets Poll find the request from a finished handle. The plain pointer holds because the
        // request owns the transfer, whose destructor takes the handle out of the multi handle.
        curl_easy_setopt(self.transfer_->easy, CURLOPT_PRIVATE, &self);
        if (curl_multi_add_handle(traffic->multi, self.transfer_->easy) != CURLM_OK) {
            self.Finish(fmt::format("{}: the web library refused the request", self.request_.url));
        } else {
            // Set only once the handle has been added, since the destructor removes it from
            // whatever this names.
            self.transfer_->multi = traffic->multi;
            traffic->underWay.push_back(sent);
        }
    }
    return sent;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestLimits limits) {
    return Send({.url = std::move(url)}, limits);
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType,
                                             WebRequestLimits limits) {
    return Send({.method = "POST",
                 .url = std::move(url),
                 .headers = {{"Content-Type", std::move(contentType)}},
                 .body = std::move(body)},
                limits);
}

void WebRequest::Finish(std::string error) {
    done_ = true;
    error_ = std::move(error);
    // Also cancels a transfer still under way, so Finish must not be called from within a libcurl
    // callback.
    transfer_.reset();
}

void WebRequest::Abort() {
    // A finished request keeps its result and its error.
    if (!done_) Finish(fmt::format("{}: aborted", request_.url));
}

std::string WebRequest::Header(std::string_view name) const {
    // Searches from the end, so the last of several equal names wins, whereas HttpRequest::Header
    // returns the first. A missing header reads as empty; HasHeader tells the two apart.
    for (auto header = response_.headers.rbegin(); header != response_.headers.rend(); ++header) {
        if (SameLetters(header->name, name)) return header->value;
    }
    return {};
}

bool WebRequest::HasHeader(std::string_view name) const {
    return std::any_of(response_.headers.begin(), response_.headers.end(),
                       [&](const HttpHeader& header) { return SameLetters(header.name, name); });
}

std::string HttpRequest::Path() const {
    std::string_view rest = url;
    if (const std::size_t scheme = rest.find("://"); scheme != std::string_view::npos) rest.remove_prefix(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (Scheme(url) != "local") {
        const std::size_t slash = rest.find('/');  // past the host
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return std::string(rest);
}

std::string HttpRequest::Query() const {
    const std::size_t mark = url.find('?');
    if (mark == std::string::npos) return {};
    // For "a?x=1#top" the marks are at 1 and 5, which leaves the 3 characters "x=1". Without a "#"
    // the count is huge and substr stops at the end.
    return url.substr(mark + 1, url.find('#', mark) - mark - 1);
}

std::string HttpRequest::Header(std::string_view name) const {
    for (const HttpHeader& header : headers) {
        if (SameLetters(header.name, name)) return header.value;
    }
    return {};
}

namespace Net {

void Poll() {
    ++traffic->polls;
    // Goes first, so that a look that has just finished already counts in this poll.
    WatchReachability();
    // Those sent while this poll runs, by a local handler, wait for the next.
    const std::vector<std::shared_ptr<WebRequest>> live = traffic->Live();
    const bool reachable = Application::NetworkReachable();
    for (const auto& request : live) {
        if (!reachable) {
            WebRequestAccess::Fail(*request, Unreachable(request->Request().url));
        } else if (!WebRequestAccess::Remote(*request)) {
            WebRequestAccess::Answer(*request);
        }
    }
    if (CURLM* multi = traffic->multi) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            WebRequest* request = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
            // Completing the request removes its handle, which invalidates the message, so the
            // result is passed by value beforehand.
            if (request) WebRequestAccess::Complete(*request, message->data.result);
        }
    }
    // Deadlines are checked after libcurl has run, so an answer completed in this poll counts even
    // if it is late.
    const double now = Time::RealNow(), wallNow = WallNow();
    for (const auto& request : live) {
        if (!request->Done()) WebRequestAccess::Check(*request, now, wallNow);
    }
    std::erase_if(traffic->underWay, [](const std::weak_ptr<WebRequest>& weak) {
        const auto request = weak.lock();
        return !request || request->Done();
    });
}

void ShutDown() {
    // Avoids creating the traffic state only to shut it down.
    Traffic* current = traffic.IfCreated();
    if (!current) return;
    for (const auto& request : current->Live()) request->Abort();
    current->underWay.clear();
}

long PollCount() { return traffic->polls; }

// Blocks the caller and throws on any failure, including a status outside 200 to 299. A "local"
// handler runs inside this call, and the timeout does not limit it.
std::string Download(const std::string& url, float timeout, std::size_t maxBytes) {
    const WebRequestLimits limits{.timeout = timeout, .maxBytes = maxBytes};
    const HttpRequest request{.url = url};
    const std::string scheme = Scheme(url);
    std::string error;
    HttpResponse response;
    if (!Application::NetworkReachable()) {
        error = Unreachable(url);
    } else if (scheme == "local") {
        error = AnswerLocally(request, limits, response);
    } else if (scheme == "http" || scheme == "https") {
        error = WebRequestAccess::Fetch(request, limits, response);
    } else {
        error = fmt::format("{}: only http, https and local addresses are fetched", url);
    }
    if (!error.empty()) throw Error("{}", error);
    // The body is a member and not a whole local variable, so without the move it would be copied.
    return std::move(response.body);
}

}  // namespace Net
}  // namespace dustline
