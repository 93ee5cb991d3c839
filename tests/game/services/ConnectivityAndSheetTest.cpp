/*
 * Tests the connection notice and the sheet reader over real HTTP requests to a local reply
 * server, and the sheet lookups and JSON array helper on plain data. The network fixtures put the
 * server's address into the settings before the runtime starts, then run frames until a request or
 * result turns up. Waits are bounded, so a reply that never comes fails a check instead of hanging
 * the run.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/services/JsonHelper.h"
#include "game/services/NoInternetGUI.h"
#include "game/services/ServicesTestSupport.h"
#include "game/services/SheetData.h"
#include "game/services/SheetReader.h"

namespace services_test {
namespace {

const char* const kRefused = "http://127.0.0.1:1/";  // nothing listens there

class NoInternetGUITest : public ServicesFixture {
protected:
    void Start(const std::string& probeUrl) {
        engine::Settings::Set("connectivity.probe_url", probeUrl);
        StartRuntime();
        popup = &engine::GameObject::Create("Popup");
        // The popup is handed over during Add, so the component has it before its first frame.
        gui = Add<NoInternetGUI>([this](NoInternetGUI& g) { g.popup = popup; });
    }
    // Waits for the popup to reach the wanted state. The limit is generous because the frames must
    // cover both the gap between probes and a real network reply.
    bool NoticeBecomes(bool shown) {
        return RunUntil([&] { return popup->ActiveSelf() == shown; }, 1200);
    }

    ReplyServer server;
    engine::GameObject* popup = nullptr;
    NoInternetGUI* gui = nullptr;
};

TEST_F(NoInternetGUITest, NothingIsProbedBeforeFiveAndAHalfSecondsOfPlay) {
    Start(server.Url("/generate_204"));
    // 54 frames of 0.1 s make 5.4 s, just short of the first probe.
    Frames(54, 0.1);
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_FALSE(gui->isRequesting);
    EXPECT_FALSE(popup->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return server.Requests() > 0; }, 200));
    EXPECT_GE(engine::Time::GameTime(), NoInternetGUI::FirstProbeTime);
}

TEST_F(NoInternetGUITest, OnlyAConnectionErrorShowsTheNotice) {
    Start(kRefused);
    Frames(55, 0.1);
    ASSERT_TRUE(NoticeBecomes(true)) << "no answer at all";

    server.Reply(500, "oops");
    // Changing the setting while the component runs is enough to redirect it, because the address
    // is looked up again for later probes.
    engine::Settings::Set("connectivity.probe_url", server.Url("/"));
    ASSERT_TRUE(NoticeBecomes(false)) << "an error status is still an answer";

    engine::Settings::Set("connectivity.probe_url", kRefused);
    ASSERT_TRUE(NoticeBecomes(true));
    server.Reply(200, "ok");
    engine::Settings::Set("connectivity.probe_url", server.Url("/"));
    ASSERT_TRUE(NoticeBecomes(false));

    // Probes follow each other at least a second of game time apart.
    int before = server.Requests();
    Frames(300, 1.0 / 60.0);  // 5 s
    // Probes a second apart can fall at 0, 1, 2, 3, 4 and 5 s of this window, so six is the most
    // that may arrive.
    EXPECT_LE(server.Requests() - before, 6);
}

class SheetReaderTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // Set before the runtime starts, so sheet links point at the local server.
        engine::Settings::Set("sheets.base_url", server.Url("/"));
        StartRuntime();
    }
    ReplyServer server;
};

TEST_F(SheetReaderTest, TheLinkEncodesEveryPartAndTheKeyNeverReachesTheLog) {
    const std::string base = server.Url("/");
    // Unescaped, the "&" in the key would begin another query parameter and the "/" in the id
    // would add path segments. The base loses its last character because the path brings its own
    // slash.
    EXPECT_EQ(
        SheetReader::GetLink("k&y=1", "id/../x", "Sheet 1"),
        base.substr(0, base.size() - 1) + "/v4/spreadsheets/id%2F..%2Fx/values/Sheet%201?key=k%26y%3D1");

    server.Reply(200, R"({"range": "Sheet1!A1:D3", "majorDimension": "ROWS",
                          "values": [["name", " Bob "], ["only"], ["list", "a", " b ", "c"]]})");
    engine::LogCapture log;
    std::optional<SheetData> got;
    SheetReader::ReadFromSheet("secret-key-123", "sheet-id", "Items", [&](const SheetData& d) { got = d; });
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }, 500));
    EXPECT_EQ(got->range, "Sheet1!A1:D3");
    // The one-cell row is kept in the parsed data; skipping short rows is left to the lookups.
    EXPECT_EQ(got->values.size(), 3u);
    EXPECT_EQ(got->GetValue("name"), "Bob");
    EXPECT_EQ(server.LastPath(), "/v4/spreadsheets/sheet-id/values/Items?key=secret-key-123");
    // The log shows the cell as received, with its spaces, while GetValue returns it trimmed.
    EXPECT_TRUE(log.Contains("[Sheet value] name:  Bob "));
    EXPECT_TRUE(log.Contains("Requested data from: "));
    EXPECT_FALSE(log.Contains("secret-key-123"));
}

TEST_F(SheetReaderTest, AnErrorReplyOrUnparsableTextNeverReachesTheCallback) {
    // Three ways to fail: an error status with well-formed JSON, a success status with text that
    // is not JSON, and a success status with JSON cut off before its closing brace.
    for (auto [status, body] : {std::pair{400, R"({"error": {"code": 400, "message": "bad key"}})"},
                                std::pair{200, "not json"}, std::pair{200, R"({"range": "A1"})"}}) {
        SCOPED_TRACE(body);
        server.Reply(status, body);
        int calls = 0;
        int before = server.Requests();
        SheetReader::ReadFromSheet("key", "id", "Items", [&](const SheetData&) { ++calls; });
        // Waits for the request to reach the server and then runs more frames for the reply.
        // Without both, zero calls would prove nothing.
        RunUntil([&] { return server.Requests() > before; }, 500);
        Frames(20);
        EXPECT_EQ(calls, 0);
    }
}

TEST(SheetDataTest, LookupsUseTrimmedKeysAndSkipShortRows) {
    SheetData sheet;
    // The first row's padded key still matches "key" and wins over the later exact one. For
    // "list", the two-cell row is dropped and the two longer rows are joined in order, giving a to
    // e.
    sheet.values = {{"  key ", " first "}, {"key", "second"},        {"only"}, {"list", "x"},
                    {"list", " a ", "b "}, {" list", "c", "d", "e"}, {"gap"}};
    EXPECT_EQ(sheet.GetValue("key"), "first");
    EXPECT_EQ(sheet.GetValue("only"), "") << "a row with only a key cell is ignored";
    EXPECT_EQ(sheet.GetValue("missing"), "");
    EXPECT_EQ(sheet.GetValues("list"), (std::vector<std::string>{"a", "b", "c", "d", "e"}))
        << "rows with fewer than three cells are ignored even when the key matches";
    // Both "key" rows have two cells: enough for GetValue, too few for GetValues.
    EXPECT_TRUE(sheet.GetValues("key").empty());
}

struct Pair {
    std::string name;
    int32_t count = 0;
    // Ties each JSON key to the member it fills. A key absent from the input leaves the default,
    // so the second element below keeps a count of 0.
    void Fields(engine::FieldVisitor& v) {
        v("name", name);
        v("count", count);
    }
};

TEST(JsonHelperTest, ABareArrayReadsIntoTypedElements) {
    // The extra parentheses keep the commas in the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(JsonHelper::getJsonArray<int32_t>("[1, 2, 3]"), (std::vector<int32_t>{1, 2, 3}));
    auto pairs = JsonHelper::getJsonArray<Pair>(R"([{"name": "a", "count": 2}, {"name": "b"}])");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].name, "a");
    EXPECT_EQ(pairs[0].count, 2);
    EXPECT_EQ(pairs[1].count, 0);
    // Text cut off midway yields an empty result, not the elements read so far, and so does a
    // valid object that is not an array.
    EXPECT_TRUE(JsonHelper::getJsonArray<int32_t>("[1, ").empty());
    EXPECT_TRUE(JsonHelper::getJsonArray<int32_t>("{}").empty());
}

}  // namespace
}  // namespace services_test
