#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

// How a request ended.
enum class HttpResult {
    Ok,               // a response with a 2xx status
    ConnectionError,  // no response: refused address, DNS, connect, TLS, timeout
    ProtocolError,    // a response, but not a usable one: status >= 300, or larger than the limit
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;  // http(s) only; plain http:// only to a loopback address
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;                   // sent with Post
    double timeoutSeconds = 10;         // whole transfer, connect included [s, > 0]
    size_t maxResponseBytes = 1 << 20;  // a longer body ends the request as ProtocolError
};

struct HttpResponse {
    HttpResult result = HttpResult::ConnectionError;
    long status = 0;    // HTTP status; 0 when no response arrived
    std::string body;   // what arrived (empty on connection errors)
    std::string error;  // why it failed, for the log; empty when Ok
    bool Ok() const { return result == HttpResult::Ok; }
};

using HttpRequestId = uint64_t;

// An HTTP client on one worker thread (libcurl). Requests run concurrently on that thread;
// completions are queued and handed to their callbacks by Pump(), which the owner calls on the
// main thread (the services module installs one Http per Runtime and pumps it at the start of
// every frame, Stage::Input). TLS peers and host names are always verified; redirects are not
// followed; proxies from the environment are not used for loopback addresses.
//
// The worker starts with the first request. Destroying the client cancels what is in flight
// (their callbacks never run) and joins the worker.
class Http {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    Http();
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // Queues a request. A URL that is not allowed (see CheckUrl) completes as ConnectionError
    // at the next Pump without touching the network. Returns an id for Cancel.
    HttpRequestId Send(HttpRequest request, Completion completion);
    // Stops a request; its completion will not run. Unknown or finished ids are ignored.
    void Cancel(HttpRequestId id);
    // Runs the completions of finished requests, in the order they finished; returns how many ran.
    // Main thread only. Completions may send further requests.
    int Pump();
    // Requests sent and not yet handed to their completion (cancelled ones excluded).
    int InFlight() const;

    // Empty when `url` may be requested; otherwise why not. Only http and https schemes; plain
    // http only to localhost, 127.0.0.0/8 or ::1.
    static std::string CheckUrl(const std::string& url);
    // The URL as a log line may show it: scheme, host and path, without a user or password, query
    // or fragment (which may hold keys), control characters replaced, at most 200 characters.
    static std::string ForLog(const std::string& url);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
