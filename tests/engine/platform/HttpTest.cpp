/*
 * Exercises the HTTP client against a loopback server running in the same process, so no outside
 * network is needed. A test starts a server whose handler picks the reply by path, sends a
 * request, then pumps the client until the completion has run or a deadline passes. Completions
 * run on the pumping thread, which is why the tests can write plain locals from them without
 * locking. URL checks and refused URLs need no server at all.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/platform/Http.h"
#include "engine/platform/LoopbackHttpServer.h"

namespace engine {
namespace {

using test::LoopbackHttpServer;
using test::LoopbackReply;
using test::LoopbackRequest;
using Clock = std::chrono::steady_clock;

// Pumps until `done` holds or `seconds` pass; returns whether it held.
template <class Pred>
bool PumpUntil(Http& http, Pred done, double seconds = 5) {
    auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        // The condition is tested before the deadline, so one that already holds returns true
        // without pumping, even with a time limit of zero.
        if (Clock::now() > end) return false;
        http.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Returns an empty optional when no completion came in time. The callback writes to a local of
// this function, so after an empty result the client must not be pumped again; callers assert on
// the result at once and leave the test.
std::optional<HttpResponse> SendAndWait(Http& http, HttpRequest request, double seconds = 5) {
    std::optional<HttpResponse> got;
    http.Send(std::move(request), [&](const HttpResponse& r) { got = r; });
    PumpUntil(
        http, [&] { return got.has_value(); }, seconds);
    return got;
}

TEST(HttpTest, GetAndPostCarryHeadersAndBodyAndDeliverTheReply) {
    LoopbackHttpServer server([](const LoopbackRequest& r) {
        // The server lower-cases header names, so the X-Probe sent below is looked up as x-probe.
        auto header = r.headers.count("x-probe") ? r.headers.at("x-probe") : "";
        return LoopbackReply{200, r.method + " " + r.path + " " + header + " [" + r.body + "]"};
    });
    Http http;
    HttpRequest get;
    get.url = server.Url("/config?x=1");
    get.headers = {{"X-Probe", "abc"}};
    auto r1 = SendAndWait(http, get);
    ASSERT_TRUE(r1);
    EXPECT_EQ(r1->result, HttpResult::Ok);
    EXPECT_EQ(r1->status, 200);
    EXPECT_EQ(r1->body, "GET /config?x=1 abc []");

    HttpRequest post;
    post.method = HttpMethod::Post;
    post.url = server.Url("/events");
    // The explicit length keeps the bytes after the NUL: 7 for the JSON, 1 for the NUL and 4 for
    // the tail make 12. Without it the string would end at the NUL.
    post.body = std::string("{\"a\":1}\0tail", 12);  // binary-safe body
    auto r2 = SendAndWait(http, post);
    ASSERT_TRUE(r2);
    // The two spaces after the path surround an empty header value, since this request sends no
    // X-Probe.
    EXPECT_EQ(r2->body, "POST /events  [" + post.body + "]");
    EXPECT_EQ(http.InFlight(), 0);
}

TEST(HttpTest, FailuresAreClassifiedAsProtocolOrConnectionErrors) {
    LoopbackHttpServer server([](const LoopbackRequest& r) {
        if (r.path == "/missing") return LoopbackReply{404, "nope"};
        if (r.path == "/big") return LoopbackReply{200, std::string(5000, 'x')};
        if (r.path == "/hang") return LoopbackReply{200, "", true};
        if (r.path == "/drop") return LoopbackReply{200, "", false, true};
        return LoopbackReply{200, "ok"};
    });
    int closedPort = 0;
    {
        // Binds a port and gives it up at the end of the block, which leaves a port number that
        // nothing is listening on.
        LoopbackHttpServer gone([](const LoopbackRequest&) { return LoopbackReply{}; });
        closedPort = gone.Port();
    }
    struct Case {
        std::string url;
        // The /big reply has 5000 bytes, so a limit of 4096 turns it into a protocol error that
        // still carries status 200, while 8192 lets it through.
        size_t limit;
        HttpResult result;
        // Zero where no reply arrived, as with a timeout, a dropped connection or a closed port.
        long status;
    } cases[] = {
        {server.Url("/missing"), 1 << 20, HttpResult::ProtocolError, 404},
        {server.Url("/big"), 4096, HttpResult::ProtocolError, 200},
        {server.Url("/big"), 8192, HttpResult::Ok, 200},
        {server.Url("/hang"), 1 << 20, HttpResult::ConnectionError, 0},
        {server.Url("/drop"), 1 << 20, HttpResult::ConnectionError, 0},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/", 1 << 20, HttpResult::ConnectionError, 0},
    };
    Http http;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " limit " + std::to_string(c.limit));
        HttpRequest request;
        request.url = c.url;
        request.maxResponseBytes = c.limit;
        // Short enough that /hang fails by the client's own timeout, well before the 5 seconds
        // SendAndWait would wait.
        request.timeoutSeconds = 0.3;
        auto start = Clock::now();
        auto r = SendAndWait(http, request);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->result, c.result);
        EXPECT_EQ(r->status, c.status);
        if (c.result != HttpResult::Ok) {
            EXPECT_FALSE(r->error.empty());
        }
        // An error status still delivers the server's body to the caller.
        if (c.status == 404) {
            EXPECT_EQ(r->body, "nope");
        }
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 3.0);
    }
}

TEST(HttpTest, OnlyHttpsOrLoopbackHttpUrlsAreAllowed) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://collector.example.com/v1/events", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.45.6.7/", true},
        {"http://localhost:9/x", true},
        {"http://[::1]:9/x", true},
        {"http://example.com/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://10.0.0.1/", false},
        {"ftp://127.0.0.1/file", false},
        {"file:///etc/passwd", false},
        {"market://details?id=x", false},
        {"no scheme at all", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // CheckUrl returns an empty string for an allowed URL and some text for a refused one.
        EXPECT_EQ(Http::CheckUrl(c.url).empty(), c.allowed);
    }
}

TEST(HttpTest, RefusedUrlCompletesAtTheNextPumpWithoutNetwork) {
    Http http;
    std::optional<HttpResponse> got;
    HttpRequest request;
    request.url = "http://example.com/";
    http.Send(request, [&](const HttpResponse& r) { got = r; });
    EXPECT_FALSE(got) << "completions run only from Pump";
    // Even an immediate refusal is queued and not called from inside Send, so callers see the same
    // order of events as for a real request. Pump returns the number of completions it ran.
    EXPECT_EQ(http.Pump(), 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->result, HttpResult::ConnectionError);
    EXPECT_NE(got->error.find("refused"), std::string::npos);
}

TEST(HttpTest, CancelledRequestNeverCompletes) {
    LoopbackHttpServer server([](const LoopbackRequest& r) {
        return r.path == "/slow" ? LoopbackReply{200, "", true} : LoopbackReply{200, "fast"};
    });
    Http http;
    bool slowDone = false;
    HttpRequest slow;
    slow.url = server.Url("/slow");
    slow.timeoutSeconds = 0.5;
    HttpRequestId id = http.Send(slow, [&](const HttpResponse&) { slowDone = true; });
    http.Cancel(id);
    // Cancelling takes the request out of the count at once, without waiting for the worker to
    // give up on it.
    EXPECT_EQ(http.InFlight(), 0);
    HttpRequest fast;
    fast.url = server.Url("/fast");
    auto r = SendAndWait(http, fast);  // the worker carries on with other requests
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, "fast");
    // Waits past the 0.5 second timeout of the cancelled request, so that a completion wrongly
    // kept for it would be ready for the Pump below.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    http.Pump();
    EXPECT_FALSE(slowDone);
}

TEST(HttpTest, DestroyingTheClientWithRequestsInFlightDropsThem) {
    LoopbackHttpServer server([](const LoopbackRequest&) { return LoopbackReply{200, "", true}; });
    // Declared outside the block so that it outlives the client and can be checked after the
    // destructor has run.
    bool ran = false;
    {
        Http http;
        HttpRequest request;
        request.url = server.Url("/hang");
        http.Send(request, [&](const HttpResponse&) { ran = true; });
        // Gives the request time to get under way, so the client is destroyed during a transfer
        // and not before it.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace engine
