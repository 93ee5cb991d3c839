/*
 * Checks a remote-config client that fetches a JSON object from a loopback server, or from a file
 * in the data folder when no address is set. A fetch only stages values; Activate puts them in
 * front of the defaults, so the tests go through Reply, FetchAndWait and Activate before they
 * read. Failed fetches must leave the active values alone, whatever the cause. The last test
 * covers the text conversions behind the typed reads and needs no client.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/Http.h"
#include "engine/platform/LoopbackHttpServer.h"
#include "engine/services/RemoteConfig.h"

namespace engine {
namespace {

using test::LoopbackHttpServer;
using test::LoopbackReply;
using test::LoopbackRequest;
namespace fs = std::filesystem;

// A remote-config client with a loopback server whose reply the test picks.
class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::Clear();
        dir_ = fs::temp_directory_path() / ("rc-test-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Settings::Set("data_dir", dir_.string());
        Settings::Set("remote_config.url", server_.Url("/config"));
        // Short enough that the reply that stalls fails well inside the 5 s FetchAndWait allows.
        Settings::Set("remote_config.timeout_seconds", "0.3");
    }
    void TearDown() override {
        Settings::Clear();
        fs::remove_all(dir_);
    }
    // The server's thread reads reply_ when a request comes in, so the swap needs the lock. The
    // reply stays in force until the next call.
    void Reply(LoopbackReply reply) {
        std::lock_guard lock(mutex_);
        reply_ = std::move(reply);
    }
    // Fetches and waits for the continuation; nullopt when it never ran.
    std::optional<bool> FetchAndWait(double expiry = 0) {
        std::optional<bool> result;
        client_.Fetch(expiry, [&](bool ok) { result = ok; });
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The continuation runs from these calls and not inside Fetch, so without them the result
        // would stay empty.
        while (!result && std::chrono::steady_clock::now() < end) {
            http_.Pump();
            client_.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return result;
    }

    std::mutex mutex_;
    LoopbackReply reply_{200, "{}"};
    // Declared after the mutex and the reply, so both exist before a request can come in and are
    // destroyed only after the server is.
    LoopbackHttpServer server_{[this](const LoopbackRequest&) {
        std::lock_guard lock(mutex_);
        return reply_;
    }};
    Http http_;
    // Built on http_, so it has to be declared after it and is destroyed before it.
    RemoteConfig client_{http_};
    fs::path dir_;
};

TEST_F(RemoteConfigTest, FetchedValuesReplaceDefaultsOnlyOnceActivated) {
    client_.SetDefaults({{"theme_id", "0"}, {"level_show_inter", "2"}});
    // One value of each JSON kind that matters: number, bool, fraction, nested object, text and
    // null.
    Reply({200, R"({"theme_id": 3, "Home_Screen": false, "ratio": 0.5, "test_android": {"MaxClickFull": 4},
                   "note": "hi", "gone": null})"});
    EXPECT_EQ(client_.LastFetchStatus(), FetchStatus::NoFetchYet);
    ASSERT_EQ(FetchAndWait(), true);
    EXPECT_EQ(client_.LastFetchStatus(), FetchStatus::Success);
    EXPECT_EQ(client_.GetValue("theme_id").AsString(), "0") << "not active before Activate";

    EXPECT_TRUE(client_.Activate());
    EXPECT_FALSE(client_.Activate()) << "nothing new to activate";
    RemoteConfigValue theme = client_.GetValue("theme_id");
    EXPECT_EQ(theme.AsInt64(), 3);
    EXPECT_EQ(theme.Source(), RemoteValueSource::Remote);
    EXPECT_EQ(client_.GetValue("level_show_inter").Source(), RemoteValueSource::Default);
    EXPECT_FALSE(client_.GetValue("Home_Screen").AsBool());
    EXPECT_TRUE(client_.GetValue("Home_Screen").ConvertsTo(RemoteValueType::Bool));
    EXPECT_DOUBLE_EQ(client_.GetValue("ratio").AsDouble(), 0.5);
    // A nested object is handed out as compact JSON text, without the space the reply had after
    // the colon.
    EXPECT_EQ(client_.GetValue("test_android").AsString(), R"({"MaxClickFull":4})");
    EXPECT_EQ(client_.GetValue("missing").Source(), RemoteValueSource::Static);
    EXPECT_EQ(client_.GetValue("missing").AsString(), "");
    // Defaults and remote values share one list, sorted by character code, so the capital H comes
    // first. A key whose value was null isn't listed.
    std::vector<std::string> keys = {"Home_Screen", "level_show_inter", "note",
                                     "ratio",       "test_android",     "theme_id"};
    EXPECT_EQ(client_.Keys(), keys);
}

TEST_F(RemoteConfigTest, FailedFetchReportsFailureAndKeepsActiveValues) {
    Reply({200, R"({"theme_id": "3"})"});
    ASSERT_EQ(FetchAndWait(), true);
    client_.Activate();
    // The replies that carry a value say 9 while the active one is 3, so a value that leaks from a
    // failed fetch shows up at once.
    struct Case {
        const char* what;
        LoopbackReply reply;
    } cases[] = {
        {"timeout", {200, "", true}},
        {"malformed JSON", {200, R"({"theme_id": 9,)"}},
        {"not an object", {200, R"([{"theme_id": 9}])"}},
        {"server error", {500, R"({"theme_id": 9})"}},
        {"dropped connection", {200, "", false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reply(c.reply);
        // Compares with false, not with an empty optional: a failed fetch still has to run its
        // continuation.
        EXPECT_EQ(FetchAndWait(), false);
        EXPECT_EQ(client_.LastFetchStatus(), FetchStatus::Failure);
        // A failed fetch must leave nothing staged.
        EXPECT_FALSE(client_.Activate());
        EXPECT_EQ(client_.GetValue("theme_id").AsString(), "3");
    }
    Settings::Set("remote_config.url", "http://192.0.2.1/config");  // plain http off loopback: refused
    EXPECT_EQ(FetchAndWait(), false);
    EXPECT_EQ(client_.GetValue("theme_id").AsString(), "3");
}

TEST_F(RemoteConfigTest, CacheExpiryDecidesWhetherTheServerIsAsked) {
    Reply({200, R"({"k": "1"})"});
    ASSERT_EQ(FetchAndWait(0), true);
    int asked = server_.Requests();
    // A fetch answered from the cache still reports success; only the server's request count shows
    // that it wasn't asked.
    EXPECT_EQ(FetchAndWait(3600), true);
    EXPECT_EQ(server_.Requests(), asked) << "a fresh fetch is reused";
    EXPECT_EQ(FetchAndWait(0), true);
    EXPECT_EQ(server_.Requests(), asked + 1) << "expiry 0 always fetches";
}

TEST_F(RemoteConfigTest, WithoutAnAddressTheDataFolderFileIsFetchedOnALaterPump) {
    Settings::Set("remote_config.url", "");
    { std::ofstream(dir_ / "remote_config.json") << R"({"theme_id": 7})"; }
    // Takes the fetch's own result, so it turns true only if the continuation ran and the fetch
    // succeeded.
    bool ran = false;
    client_.Fetch(0, [&](bool ok) { ran = ok; });
    EXPECT_FALSE(ran) << "never inside Fetch";
    // Update alone finishes a fetch from the file; the HTTP client isn't pumped here.
    client_.Update();
    EXPECT_TRUE(ran);
    client_.Activate();
    EXPECT_EQ(client_.GetValue("theme_id").AsInt64(), 7);
    EXPECT_EQ(server_.Requests(), 0);

    { std::ofstream(dir_ / "remote_config.json") << "{broken"; }
    EXPECT_EQ(FetchAndWait(), false);
    EXPECT_EQ(client_.GetValue("theme_id").AsInt64(), 7);
}

// Replies and files past the limits of outside input fail the fetch (or lose one value), and a
// FIFO in the data folder never holds the game.
TEST_F(RemoteConfigTest, RepliesPastTheLimitsFailTheFetchWithoutACrash) {
    Settings::Set("remote_config.url", "");
    const fs::path file = dir_ / "remote_config.json";
    // Balanced and therefore valid JSON, but 100000 levels deep, enough to exhaust the stack of a
    // parser that recurses without a limit.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* what;
        // Runs inside the loop, since all cases write to the same path.
        std::function<void()> make;
        bool fetched;
    } cases[] = {
        {"nested", [&] { std::ofstream(file) << R"({"theme_id": )" << deep << "}"; }, false},
        {"number beyond a double",
         [&] { std::ofstream(file) << R"({"theme_id": 1e400, "level_show_rate": 3})"; }, true},
        {"huge", [&] { std::ofstream(file) << R"({"theme_id": ")" << std::string(2 << 20, 'x') << R"("})"; },
         false},
        {"FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The path must be free, because mkfifo fails on an existing name.
        fs::remove_all(file);
        c.make();
        LogCapture log;
        EXPECT_EQ(FetchAndWait(), c.fetched);
        // One problem is logged in each case, including the one whose fetch succeeds but loses a
        // value.
        EXPECT_EQ(log.Problems(), 1);
        if (c.fetched) {
            client_.Activate();
            EXPECT_EQ(client_.GetValue("level_show_rate").AsInt64(), 3);
            // 1e400 is beyond the largest double, about 1.8e308, so this key is dropped while its
            // neighbour is kept. It has no default either, which leaves the static source.
            EXPECT_EQ(client_.GetValue("theme_id").Source(), RemoteValueSource::Static)
                << "the bad value is dropped";
        }
    }
    Settings::Set("remote_config.url", server_.Url("/config"));
    // The same nesting again by way of the server, so the limit holds on both routes.
    Reply({200, R"({"theme_id": )" + deep + "}"});
    EXPECT_EQ(FetchAndWait(), false);
}

TEST(RemoteConfigValueTest, TypedReadsConvertOnlyWhatTheTextSays) {
    // An empty optional means the text doesn't convert to that type. Spaces, hex, nan and inf
    // convert to nothing, and "2" is a number but not a bool.
    struct Case {
        const char* text;
        std::optional<bool> asBool;
        // The range is exact: 9223372036854775807 is the largest value that fits, and one more
        // converts only to a double.
        std::optional<int64_t> asInt;
        std::optional<double> asDouble;
    } cases[] = {
        {"true", true, {}, {}},
        {"FALSE", false, {}, {}},
        {"yes", true, {}, {}},
        {"off", false, {}, {}},
        {"1", true, 1, 1.0},
        {"0", false, 0, 0.0},
        {"2", {}, 2, 2.0},
        {"-7", {}, -7, -7.0},
        {"+5", {}, 5, 5.0},
        {"2.5", {}, {}, 2.5},
        {"1e3", {}, {}, 1000.0},
        {"9223372036854775807", {}, INT64_MAX, 9223372036854775807.0},
        {"9223372036854775808", {}, {}, 9223372036854775808.0},
        {"", {}, {}, {}},
        {" 1", {}, {}, {}},
        {"1 ", {}, {}, {}},
        {"0x10", {}, {}, {}},
        {"nan", {}, {}, {}},
        {"inf", {}, {}, {}},
        {"1e999", {}, {}, {}},
        {"abc", {}, {}, {}},
        {"{\"a\":1}", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        RemoteConfigValue v(c.text, RemoteValueSource::Remote);
        EXPECT_TRUE(v.ConvertsTo(RemoteValueType::String));
        EXPECT_EQ(v.AsString(), c.text);
        EXPECT_EQ(v.ConvertsTo(RemoteValueType::Bool), c.asBool.has_value());
        // Text that doesn't convert reads as false or zero, so "0" and "abc" give the same AsInt64
        // and only ConvertsTo tells them apart.
        EXPECT_EQ(v.AsBool(), c.asBool.value_or(false));
        EXPECT_EQ(v.ConvertsTo(RemoteValueType::Int64), c.asInt.has_value());
        EXPECT_EQ(v.AsInt64(), c.asInt.value_or(0));
        EXPECT_EQ(v.ConvertsTo(RemoteValueType::Double), c.asDouble.has_value());
        EXPECT_DOUBLE_EQ(v.AsDouble(), c.asDouble.value_or(0.0));
    }
}

}  // namespace
}  // namespace engine
