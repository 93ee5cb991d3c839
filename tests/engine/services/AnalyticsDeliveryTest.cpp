/*
 * Checks that analytics events survive on their way from LogEvent, through an outbox on disk, to
 * either a loopback collector or the local analytics.jsonl. The fixture gives each test an empty
 * data folder and fresh settings; a test picks the destination through Configure, then starts a
 * Runtime, which has to come after because the modules are registered against those settings and
 * that folder. Events are logged, frames are run until the outbox is empty, and the result is read
 * back from the collector's records or the file. The harder cases add lost acknowledgements, a
 * killed process, a damaged database, and special files where ordinary ones belong.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "engine/EngineModules.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/platform/Http.h"
#include "engine/platform/LoopbackHttpServer.h"
#include "engine/services/Analytics.h"
#include "engine/services/AnalyticsDump.h"
#include "engine/services/Attribution.h"
#include "engine/services/EventUploader.h"

namespace engine {
namespace {

using nlohmann::json;
using test::LoopbackHttpServer;
using test::LoopbackReply;
using test::LoopbackRequest;
namespace fs = std::filesystem;
using namespace std::string_literals;

// Distinctive enough that finding it in the captured log can only mean the token itself was
// printed.
constexpr const char* Token = "tok-5ecret-77";

// A collector that honours event ids (keeps the first copy of each) and, when flaky, fails
// every other request: alternately with an error status before storing anything, and by
// storing the batch and then dropping the connection (the acknowledgement is lost).
class Collector {
public:
    explicit Collector(bool flaky) : flaky_(flaky) {}
    LoopbackReply Handle(const LoopbackRequest& r) {
        // Handle runs on the server's thread while the test thread calls the accessors below, so
        // each of them takes this lock and returns a copy.
        std::lock_guard lock(mutex_);
        ++requests_;
        if (r.headers.count("authorization")) authorization_ = r.headers.at("authorization");
        // With exceptions off, a body that doesn't parse becomes a discarded value, which is not
        // an object. A missing "events" reads as null, which is not an array. Both end in the 400
        // below.
        json body = json::parse(r.body, nullptr, false);
        if (!body.is_object() || !body["events"].is_array()) return {400, "bad"};
        // Requests count from 1, so when flaky the odd ones succeed, 2, 6, 10 get the 503 with
        // nothing stored, and 4, 8, 12 are stored but lose their reply.
        bool fail = flaky_ && requests_ % 2 == 0;
        if (fail && requests_ % 4 == 2) return {503, "try later"};
        std::vector<std::string> ids;
        for (auto& e : body["events"]) {
            std::string id = e["id"];
            ids.push_back(id);
            // A resent id changes neither the stored copy nor its place in order_, so order_ holds
            // the order of first arrival.
            if (!kept_.count(id)) {
                kept_[id] = e;
                order_.push_back(id);
            }
        }
        // Returning before the acked_ count matters: the sender can't know this batch arrived and
        // has to send it again, so only the later answered request may count.
        if (fail) return {200, "", false, true};
        for (auto& id : ids) ++acked_[id];
        return {200, "{}"};
    }
    std::map<std::string, json> Kept() {
        std::lock_guard lock(mutex_);
        return kept_;
    }
    std::vector<std::string> Order() {
        std::lock_guard lock(mutex_);
        return order_;
    }
    std::map<std::string, int> Acked() {
        std::lock_guard lock(mutex_);
        return acked_;
    }
    std::string Authorization() {
        std::lock_guard lock(mutex_);
        return authorization_;
    }

private:
    bool flaky_;
    std::mutex mutex_;
    int requests_ = 0;
    std::map<std::string, json> kept_;
    std::vector<std::string> order_;
    std::map<std::string, int> acked_;  // id -> requests that carried it and were acknowledged
    std::string authorization_;
};

class AnalyticsDeliveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::Clear();
        // The process id keeps test processes running side by side out of each other's folders.
        dir_ = fs::temp_directory_path() / ("analytics-test-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        Configure();
    }
    void TearDown() override {
        Settings::Clear();
        fs::remove_all(dir_);
    }
    // Clears everything first, so a test that wants other values has to set them after this call.
    // With an empty address no collector is set, and events go to analytics.jsonl instead.
    void Configure(const std::string& collectorUrl = "") {
        Settings::Clear();
        Settings::Set("data_dir", dir_.string());
        Settings::Set("analytics.retry_base_seconds", "0.02");
        Settings::Set("analytics.retry_max_seconds", "0.1");
        Settings::Set("analytics.flush_interval_seconds", "0");
        Settings::Set("analytics.batch_size", "7");
        if (!collectorUrl.empty()) {
            Settings::Set("analytics.collector_url", collectorUrl);
            Settings::Set("analytics.collector_token", Token);
        }
    }
    // Runs frames until nothing is pending (and no request is in flight) or 10 s pass.
    static bool DrainOutbox(Runtime& rt) {
        auto& uploader = *rt.Get<EventUploader>();
        // The limit is wall-clock time, while each frame is told that 1/60 s passed. The short
        // sleep gives the server thread a chance to answer between frames.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            rt.Frame(1.0 / 60);
            if (uploader.PendingCount() == 0 && !uploader.Busy()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // A missing file gives an empty list. A line that doesn't parse is kept as a discarded value
    // rather than skipped, so a torn line still shows in the count and fails is_object().
    std::vector<json> JsonLines() const {
        std::vector<json> out;
        std::ifstream in(dir_ / "analytics.jsonl");
        std::string line;
        while (std::getline(in, line)) out.push_back(json::parse(line, nullptr, false));
        return out;
    }
    fs::path dir_;
};

TEST_F(AnalyticsDeliveryTest, FlakyCollectorReceivesEveryEventOnceWithoutTheTokenInTheLog) {
    Collector collector(true);
    LoopbackHttpServer server([&](const LoopbackRequest& r) { return collector.Handle(r); });
    Configure(server.Url("/events"));
    LogCapture log;
    {
        Runtime rt;
        RegisterEngineModules(rt);
        Analytics& analytics = *rt.Get<Analytics>();
        for (int i = 0; i < 60; ++i) {
            analytics.LogEvent("burst", {{"i", static_cast<double>(i)}, {"kind", "test"}});
            // A frame after every third event lets sending begin while later events are still
            // being logged, so new events and retries mix.
            if (i % 3 == 0) rt.Frame(1.0 / 60);
        }
        ASSERT_TRUE(DrainOutbox(rt));
    }
    auto kept = collector.Kept();
    ASSERT_EQ(kept.size(), 60u);
    std::set<int> seen;
    // The map is sorted by id, not by logging order, so this loop checks content and gathers the
    // indexes; the order is checked separately below.
    for (auto& [id, e] : kept) {
        EXPECT_EQ(e["name"], "burst");
        // Parameters travel as an array of name and value pairs in the order they were given, so
        // index 0 is "i" and index 1 is "kind".
        seen.insert(static_cast<int>(e["params"][0]["value"].get<double>()));
        EXPECT_EQ(e["params"][1], json({{"name", "kind"}, {"value", "test"}}));
    }
    EXPECT_EQ(seen.size(), 60u);
    for (auto& [id, n] : collector.Acked()) EXPECT_EQ(n, 1) << "acknowledged events are never sent again";
    auto order = collector.Order();
    // The index must rise strictly between neighbours, which fails if a later batch overtakes one
    // that is waiting for its retry.
    for (size_t i = 1; i < order.size(); ++i) {
        EXPECT_LT(kept[order[i - 1]]["params"][0]["value"].get<double>(),
                  kept[order[i]]["params"][0]["value"].get<double>());
    }
    EXPECT_EQ(collector.Authorization(), std::string("Bearer ") + Token);
    EXPECT_FALSE(log.Contains(Token));
}

TEST_F(AnalyticsDeliveryTest, FailingCollectorIsRetriedWithGrowingDelays) {
    LoopbackHttpServer server([](const LoopbackRequest&) { return LoopbackReply{503, "down"}; });
    Configure(server.Url("/events"));
    Settings::Set("analytics.retry_base_seconds", "0.1");
    Settings::Set("analytics.retry_max_seconds", "0.4");
    Runtime rt;
    RegisterEngineModules(rt);
    rt.Get<Analytics>()->LogEvent("kept");
    for (int frame = 0; frame < 120; ++frame) {  // 2 s of real time: retries after 0.1, 0.2, 0.4, 0.4...
        rt.Frame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Counting the delays alone, sends fall at about 0, 0.1, 0.3, 0.7, 1.1, 1.5 and 1.9 s, seven
    // in 120 frames. A fixed delay of 0.1 s would give about twenty and break the upper bound.
    EXPECT_GE(server.Requests(), 3);
    EXPECT_LE(server.Requests(), 8);
    // Refused deliveries must leave the event in the outbox.
    EXPECT_EQ(rt.Get<EventUploader>()->PendingCount(), 1);
}

// The child logs a burst and reports each event whose LogEvent returned through a pipe; the
// parent kills it mid-burst, then a new run on the same data folder delivers the rest.
TEST_F(AnalyticsDeliveryTest, EventsLoggedBeforeAKillAreDeliveredOnceAfterRestart) {
    for (bool toCollector : {false, true}) {
        SCOPED_TRACE(toCollector ? "collector" : "analytics.jsonl");
        fs::remove_all(dir_);
        Collector collector(false);
        // The server thread starts after the fork: a child forked from a process with other
        // threads may inherit a lock one of them held.
        LoopbackHttpServer server([&](const LoopbackRequest& r) { return collector.Handle(r); }, false);
        // The address has to be known before the fork, since the child inherits these settings in
        // its copy of memory and the parent uses the same ones for the second run.
        Configure(toCollector ? server.Url("/events") : "");
        Settings::Set("analytics.batch_size", "5");

        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit, so it doesn't return into the test framework or run
        // TearDown, which would delete the folder the parent still needs.
        if (child == 0) {
            ::close(pipeFds[0]);
            {
                Runtime rt;
                RegisterEngineModules(rt);
                Analytics& analytics = *rt.Get<Analytics>();
                for (int32_t i = 0; i < 100000; ++i) {
                    analytics.LogEvent("burst", {{"i", static_cast<double>(i)}});
                    // Written only after LogEvent has returned, so an index in the pipe stands for
                    // an event that must survive the kill. Four bytes are written to a pipe in one
                    // piece, so the parent doesn't see half an index.
                    if (::write(pipeFds[1], &i, sizeof i) != sizeof i) break;
                    // Frames during the burst let the kill land while delivery is under way, not
                    // just while events are being stored.
                    if (i % 4 == 0) rt.Frame(1.0 / 60);
                }
            }
            ::_exit(0);
        }
        server.Start();
        ::close(pipeFds[1]);
        // The parent's write end is closed by now. Otherwise the read below would wait for good,
        // instead of reporting the end, if the child stopped early.
        std::set<int32_t> logged;
        int32_t i = 0;
        while (logged.size() < 300 && ::read(pipeFds[0], &i, sizeof i) == sizeof i) logged.insert(i);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeFds[0]);
        // An exit of its own would mean the child wasn't interrupted mid-burst, and the rest of
        // the test would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(logged.size(), 300u);

        {
            Runtime rt;
            RegisterEngineModules(rt);
            ASSERT_TRUE(DrainOutbox(rt));
        }
        // Counts by logged index, not by event id. The collector already merges equal ids, so this
        // finds an event that was stored under two ids; the file merges nothing, so there it also
        // finds a repeated line.
        std::map<int, int> copies;
        if (toCollector) {
            for (auto& [id, e] : collector.Kept())
                ++copies[static_cast<int>(e["params"][0]["value"].get<double>())];
        } else {
            for (auto& e : JsonLines()) {
                ASSERT_TRUE(e.is_object()) << "a torn line was left in the file";
                ++copies[static_cast<int>(e["params"][0]["value"].get<double>())];
            }
        }
        // The 300 reported events must be there; a lost one reads as 0 copies.
        for (int32_t n : logged) EXPECT_EQ(copies[n], 1) << "event " << n;
        // The child may have run ahead of the parent's reading, so events beyond the 300 can
        // arrive too. They aren't required, but none may come twice.
        for (auto& [n, count] : copies) EXPECT_EQ(count, 1) << "event " << n;
    }
}

TEST_F(AnalyticsDeliveryTest, EventAlreadyInTheFileBeforeACrashIsNotWrittenAgain) {
    fs::create_directories(dir_);
    OutboxEvent written, notWritten;
    {
        // The inner scope lets go of this outbox before the Runtime opens the same database.
        auto outbox = EventOutbox::Open((dir_ / "analytics.db").string());
        written = outbox->Append("analytics", "a", R"({"params":[]})", 1);
        notWritten = outbox->Append("analytics", "b", R"({"params":[]})", 2);
    }
    {
        // The crash came after the first line reached the file and in the middle of the second.
        std::ofstream out(dir_ / "analytics.jsonl", std::ios::binary);
        // Uses the uploader's own wire text, so the first line looks just as if it had been
        // delivered, although the outbox still lists it as pending. The second stops after 20
        // characters with no newline.
        out << EventUploader::WireJson(written) << "\n" << EventUploader::WireJson(notWritten).substr(0, 20);
    }
    Runtime rt;
    RegisterEngineModules(rt);
    ASSERT_TRUE(DrainOutbox(rt));
    auto lines = JsonLines();
    // Two lines mean that the first wasn't repeated and the fragment was replaced by a whole line,
    // not left in front of it.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["id"], written.id);
    EXPECT_EQ(lines[1]["id"], notWritten.id);
}

TEST_F(AnalyticsDeliveryTest, DumpShowsPendingThenDeliveredEventsWithOrderedParameters) {
    Runtime rt;
    RegisterEngineModules(rt);
    Analytics& analytics = *rt.Get<Analytics>();
    // Set before the first event, because the test expects the property in that event's "user"
    // part.
    analytics.SetUserProperty(std::string(Analytics::SignUpMethodProperty), "local");
    analytics.LogEvent("reach_room",
                       {{"room_id", "12"}, {"Mode", "Forest"}, {"view", "tps"}, {"value", 0.25}});
    analytics.LogLogin();
    // An event logged while collection is off must not reach the outbox, which is why three are
    // pending below and not four.
    analytics.SetCollectionEnabled(false);
    analytics.LogEvent("dropped");
    analytics.SetCollectionEnabled(true);
    rt.Get<Attribution>()->LogAdRevenue({"Offline", "offline", 0.002, "USD", {{"placement", "revive_3"}}});

    // No frame has run before the first call, so the events are still pending. The dump reads the
    // folder while the Runtime is using it.
    auto dump = [&] {
        testing::internal::CaptureStdout();
        EXPECT_EQ(AnalyticsDumpCommand(dir_.string()), 0);
        return json::parse(testing::internal::GetCapturedStdout());
    };
    json before = dump();
    ASSERT_EQ(before["pending"].size(), 3u);
    EXPECT_TRUE(before["delivered"].empty());
    const json& first = before["pending"][0];
    EXPECT_EQ(first["name"], "reach_room");
    json params = json::array({{{"name", "room_id"}, {"value", "12"}},
                               {{"name", "Mode"}, {"value", "Forest"}},
                               {{"name", "view"}, {"value", "tps"}},
                               {{"name", "value"}, {"value", 0.25}}});
    EXPECT_EQ(first["params"], params);
    EXPECT_EQ(first["user"]["sign_up_method"], "local");
    // Ten characters of date, the T, twelve of time with milliseconds, and the Z make 24.
    EXPECT_EQ(first["time"].get<std::string>().size(), 24u);  // 2026-12-23T14:24:04.123Z
    EXPECT_EQ(before["pending"][1]["name"], Analytics::LoginEvent);
    // Ad revenue goes through the same outbox as analytics events and is told apart by its stream.
    EXPECT_EQ(before["pending"][2]["stream"], "attribution");
    EXPECT_EQ(before["pending"][2]["currency"], "USD");

    ASSERT_TRUE(DrainOutbox(rt));
    json after = dump();
    EXPECT_TRUE(after["pending"].empty());
    ASSERT_EQ(after["delivered"].size(), 3u);
    EXPECT_EQ(after["delivered"][0]["params"], params);
    EXPECT_EQ(JsonLines().size(), 3u);
}

// A damaged outbox gets the same check as the preferences store: the events that still read go
// into a fresh file, the damaged one aside, and every later event is stored and delivered.
TEST_F(AnalyticsDeliveryTest, DamagedOutboxGivesUpItsEventsAndKeepsTakingNewOnes) {
    fs::create_directories(dir_);
    const std::string path = (dir_ / "analytics.db").string();
    {
        auto outbox = EventOutbox::Open(path);
        // Each body is 322 characters, so 200 events hold about 64 kB of text, enough for the
        // damage to hit some of them and spare others.
        const std::string body = R"({"params":[],"pad":")" + std::string(300, 'p') + R"("})";
        for (int i = 0; i < 200; ++i) outbox->Append("analytics", Str("old", i), body, i);
    }
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(bytes.size(), 40000u);
    // Overwrites 8 kB from the middle on and leaves the start of the file intact. The size check
    // above guarantees that this range ends inside the buffer.
    std::fill(bytes.begin() + bytes.size() / 2, bytes.begin() + bytes.size() / 2 + 8192, '\xff');
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    LogCapture log;
    Runtime rt;
    RegisterEngineModules(rt);
    auto& uploader = *rt.Get<EventUploader>();
    int recovered = uploader.PendingCount();
    // Both bounds count: 200 would mean the damage hit no event, and 100 or fewer that far more
    // was given up than the damaged stretch explains.
    EXPECT_GT(recovered, 100);
    EXPECT_LT(recovered, 200);
    EXPECT_TRUE(log.Contains(Str("recovered ", recovered, " events")));
    // A fallback to memory could also take new events, so this makes sure the replacement is a
    // real file.
    EXPECT_TRUE(uploader.Outbox().IsPersistent());
    int asides = 0;
    for (const auto& entry : fs::directory_iterator(dir_))
        asides += entry.path().string().find(".corrupt-") != std::string::npos;
    EXPECT_GE(asides, 1);
    rt.Get<Analytics>()->LogEvent("after_damage");
    ASSERT_TRUE(DrainOutbox(rt));
    auto lines = JsonLines();
    // Each recovered event is delivered once, and the one logged after the damage comes last.
    ASSERT_EQ(static_cast<int>(lines.size()), recovered + 1);
    EXPECT_EQ(lines.back()["name"], "after_damage");
}

// Where the outbox or the local event file should be, a FIFO or a folder never blocks the game.
TEST_F(AnalyticsDeliveryTest, SpecialFilesInTheDataFolderNeverBlock) {
    for (const char* name : {"analytics.db", "analytics.jsonl"}) {
        for (bool fifo : {true, false}) {
            SCOPED_TRACE(Str(name, fifo ? " as a FIFO" : " as a folder"));
            fs::remove_all(dir_);
            fs::create_directories(dir_);
            std::string path = (dir_ / name).string();
            if (fifo) {
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            } else {
                fs::create_directories(path);
            }
            LogCapture log;
            Runtime rt;
            RegisterEngineModules(rt);
            rt.Get<Analytics>()->LogEvent("kept_in_memory");
            // A fixed number of frames, because in the analytics.jsonl cases the outbox can't
            // drain. Opening a FIFO that has no other end normally blocks, so a mistake there
            // would hang in this loop or in the setup above.
            for (int frame = 0; frame < 10; ++frame) rt.Frame(1.0 / 60);
            // The s suffix makes this a comparison of text; two plain character pointers would be
            // compared by address.
            if (name == "analytics.db"s) {
                EXPECT_TRUE(log.Contains(path)) << "one line says why";
                ASSERT_EQ(JsonLines().size(), 1u) << "the event, kept in memory, still reaches the file";
            } else {
                // (Its warning is given once per process, so only the first case sees it.)
                EXPECT_EQ(rt.Get<EventUploader>()->PendingCount(), 1) << "kept until the file can be written";
            }
            EXPECT_TRUE(fifo ? fs::is_fifo(path) : fs::is_directory(path)) << "left alone";
        }
    }
}

// A folder that doesn't exist is not an error for the command: it returns 0 and prints both lists,
// empty.
TEST(AnalyticsDumpTest, MissingOutboxPrintsEmptyLists) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(AnalyticsDumpCommand("/nonexistent/parkour-data"), 0);
    EXPECT_EQ(json::parse(testing::internal::GetCapturedStdout()),
              json({{"pending", json::array()}, {"delivered", json::array()}}));
}

}  // namespace
}  // namespace engine
