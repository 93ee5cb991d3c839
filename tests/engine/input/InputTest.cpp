/*
 * Checks how queued key, stick and touch events turn into per-frame input state, and how a JSON
 * script replays such events. Each state test creates a runtime, registers the engine modules and
 * fetches the InputState from it. Events put in a queue take effect in the next Frame call, and
 * the results are read through the static Input functions or from the state itself. Values that
 * last only within a frame are captured by a LateUpdate hook, since they are gone once Frame
 * returns. The script tests cover replay, error messages, sorting and refused files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "support/TestWorld.h"

namespace {

using engine::Input;
using engine::InputState;
using engine::Key;
using engine::TouchPhase;

TEST(InputStateTest, KeyPressLastsExactlyOneFrame) {
    engine::Runtime rt;
    engine::RegisterEngineModules(rt);
    InputState& in = *rt.Get<InputState>();
    in.QueueKey(Key::Space, true);
    bool downSeen = false;
    // The pressed flag has to be read from inside the frame. The hook captures a local by
    // reference, so it is removed again before the test ends.
    int hook =
        rt.AddStageHook(engine::Stage::LateUpdate, 0, [&] { downSeen = Input::GetKeyDown(Key::Space); });
    rt.Frame(1.0 / 60);
    EXPECT_TRUE(downSeen);
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));  // cleared at the end of the frame
    // No new event is queued: the hook runs again and overwrites the flag with false, while the
    // key itself still counts as held.
    rt.Frame(1.0 / 60);
    EXPECT_FALSE(downSeen);
    EXPECT_TRUE(Input::GetKey(Key::Space));
    rt.RemoveStageHook(hook);
}

TEST(InputStateTest, AxesComeFromKeysBeforeTheStick) {
    engine::Runtime rt;
    engine::RegisterEngineModules(rt);
    InputState& in = *rt.Get<InputState>();
    in.QueueStick(engine::GamepadStick::Left, {0.5f, -0.25f});
    rt.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.25f);
    // The keys come from different groups, a letter and an arrow, and each drives its axis to a
    // full -1 or 1 over the stick's value. No release is queued, so A is still held when D joins
    // it below.
    in.QueueKey(Key::A, true);
    in.QueueKey(Key::Up, true);
    rt.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
    in.QueueKey(Key::D, true);  // both directions held cancel out, the stick shows through
    rt.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    // An axis name that is not known reads as 0 instead of failing.
    EXPECT_FLOAT_EQ(Input::GetAxis("Unknown"), 0);
}

TEST(InputStateTest, TouchPhasesFollowTheFinger) {
    engine::Runtime rt;
    engine::RegisterEngineModules(rt);
    InputState& in = *rt.Get<InputState>();
    std::vector<TouchPhase> phases;
    auto step = [&] {
        rt.Frame(1.0 / 60);
        const engine::Touch* t = in.FindTouch(3);
        // Canceled marks a finger that was not found. It is not in the expected list, so a touch
        // that goes missing shows up as a mismatch.
        phases.push_back(t ? t->phase : TouchPhase::Canceled);
    };
    in.QueueTouchBegin(3, {10, 10});
    step();
    // Nothing is queued before this second step, which is what turns Began into Stationary.
    step();
    in.QueueTouchMove(3, {14, 13});
    step();
    // The delta is the movement since the previous position: (14 - 10, 13 - 10).
    EXPECT_EQ(in.FindTouch(3)->delta, glm::vec2(4, 3));
    in.QueueTouchEnd(3, {14, 13});
    step();
    // An ended touch stays visible for one frame, with the phase Ended, and is dropped in the
    // next.
    rt.Frame(1.0 / 60);
    EXPECT_EQ(in.TouchCount(), 0);
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved,
                                               TouchPhase::Ended}));
}

// Begin and end are queued before the same frame, yet the state spreads them over two: Began is
// reported first and Ended one frame later, so code that polls once a frame sees both.
TEST(InputStateTest, TapBetweenTwoFramesIsNotLost) {
    engine::Runtime rt;
    engine::RegisterEngineModules(rt);
    InputState& in = *rt.Get<InputState>();
    in.QueueTouchBegin(1, {5, 5});
    in.QueueTouchEnd(1, {5, 5});
    rt.Frame(1.0 / 60);
    ASSERT_NE(in.FindTouch(1), nullptr);
    EXPECT_EQ(in.FindTouch(1)->phase, TouchPhase::Began);
    rt.Frame(1.0 / 60);
    ASSERT_NE(in.FindTouch(1), nullptr);
    EXPECT_EQ(in.FindTouch(1)->phase, TouchPhase::Ended);
}

TEST(InputStateTest, ReleaseAllEndsTouchesAndKeys) {
    engine::Runtime rt;
    engine::RegisterEngineModules(rt);
    InputState& in = *rt.Get<InputState>();
    in.QueueKey(Key::W, true);
    in.QueueTouchBegin(2, {1, 1});
    rt.Frame(1.0 / 60);
    // Releasing everything reports a live touch as Canceled, not Ended, and keeps it visible for
    // that frame so that game code can react.
    in.QueueReleaseAll();
    rt.Frame(1.0 / 60);
    EXPECT_FALSE(in.GetKey(Key::W));
    ASSERT_NE(in.FindTouch(2), nullptr);
    EXPECT_EQ(in.FindTouch(2)->phase, TouchPhase::Canceled);
}

// Events are placed either by time in seconds or by frame number counted from 1. At 60 frames a
// second, 0.05 falls on frame 3 and 0.15 on frame 9, so the list is already in order.
const char* kScript = R"({"events": [
  {"time": 0.05, "key": "W", "action": "down"},
  {"frame": 4, "touch": "begin", "finger": 7, "position": [100, 50]},
  {"frame": 6, "touch": "move", "finger": 7, "position": [120, 60]},
  {"time": 0.15, "touch": "end", "finger": 7, "position": [120, 60]},
  {"time": 0.15, "stick": "left", "vector": [0.3, 0.9]},
  {"frame": 12, "key": "W", "action": "up"}
]})";

// What a player's code would see each frame.
std::string Snapshot(const InputState& in) {
    // Each flag adds one digit, so the first three characters read held, pressed, released: "110"
    // is the frame of the press and "001" that of the release.
    std::string s = std::to_string(in.GetKey(Key::W)) + std::to_string(in.GetKeyDown(Key::W)) +
                    std::to_string(in.GetKeyUp(Key::W)) + " stick " +
                    std::to_string(in.GetStick(engine::GamepadStick::Left).y);
    for (const auto& t : in.Touches()) {
        s += " t" + std::to_string(t.fingerId) + ":" + std::to_string(static_cast<int>(t.phase)) + "@" +
             std::to_string(t.position.x) + "," + std::to_string(t.delta.x);
    }
    return s;
}

std::vector<std::string> Replay() {
    engine::Runtime rt;
    engine::RegisterEngineModules(rt);
    std::string error;
    auto script = engine::InputScript::Parse(kScript, error);
    // An ASSERT cannot be used here, because it returns without a value and this function returns
    // a vector.
    EXPECT_TRUE(script) << error;
    InputState& in = *rt.Get<InputState>();
    in.SetScript(std::move(script));
    std::vector<std::string> frames;
    int hook = rt.AddStageHook(engine::Stage::LateUpdate, 0, [&] { frames.push_back(Snapshot(in)); });
    rt.Frames(15);
    rt.RemoveStageHook(hook);
    return frames;
}

TEST(InputScriptTest, ReplaysTheSameStatesFrameForFrame) {
    std::vector<std::string> a = Replay(), b = Replay();
    // Guards the indexing below, where frame n sits at index n - 1.
    ASSERT_EQ(a.size(), 15u);
    EXPECT_EQ(a, b);
    // Frame 3 (t = 0.05) pressed W; frame 4 began the touch; frame 6 moved it by 20 px.
    EXPECT_EQ(a[2].substr(0, 3), "110");
    EXPECT_NE(a[3].find("t7:0@100"), std::string::npos);
    EXPECT_NE(a[5].find("t7:1@120.000000,20"), std::string::npos);
    EXPECT_NE(a[8].find("t7:3"), std::string::npos);  // ended at t = 0.15 (frame 9)
    EXPECT_EQ(a[11].substr(0, 3), "001");
}

TEST(InputScriptTest, RejectsMalformedEventsWithTheirIndex) {
    // Each case pairs a script with a part of the message it must give. Event indices count from
    // 0, so a fault in the second event is reported as event 1. The number 1e400 is beyond the
    // range of a double, while 1e300 fits a double but not a float.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"events": [{"time": 1, "key": "Nope", "action": "down"}]})", "event 0: unknown key"},
        {R"({"events": [{"key": "W", "action": "down"}]})", "event 0: needs a \"time\""},
        {R"({"events": [{"time": 0, "key": "W", "action": "down"}, {"time": 1, "touch": "begin", "finger": 1}]})",
         "event 1: needs \"position\""},
        {R"({"events": [{"time": 0, "stick": "middle", "vector": [0, 0]}]})", "event 0: \"stick\""},
        {R"([1, 2])", "expected an object"},
        {R"({"events": [{"time": 1e400, "key": "W", "action": "down"}]})", "event 0: \"time\" must be"},
        {R"({"events": [{"time": -1, "key": "W", "action": "down"}]})", "event 0: \"time\" must be"},
        {R"({"events": [{"frame": 0, "key": "W", "action": "down"}]})", "event 0: \"frame\" must be 1.."},
        {R"({"events": [{"time": 0, "touch": "begin", "finger": 1, "position": [1e300, 0]}]})",
         "event 0: needs \"position\""},
        {R"({"events": [{"time": 0, "key": "W", "action": "down", "acton": "up"}]})",
         "event 0: unknown member \"acton\""},
        {R"({"events": [{"time": 0, "key": "W", "stick": "left", "action": "down"}]})",
         "event 0: names more than one"},
        {R"({"events": [{"time": 0, "frame": 3, "key": "W", "action": "down"}]})", "event 0: has both"},
    };
    for (auto& [json, message] : cases) {
        SCOPED_TRACE(json);
        // A fresh string for each case, so a message left from the previous one cannot satisfy the
        // check.
        std::string error;
        EXPECT_EQ(engine::InputScript::Parse(json, error), nullptr);
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

// Times out of order are put in order (frames likewise, each kind keeping its places), with a
// warning; a script file that cannot be read is refused at once, even a FIFO.
TEST(InputScriptTest, SortsOutOfOrderTimesAndRefusesUnreadableFiles) {
    std::string error;
    auto script = engine::InputScript::Parse(R"({"events": [
        {"time": 2, "key": "W", "action": "up"}, {"frame": 9, "key": "A", "action": "down"},
        {"time": 1, "key": "W", "action": "down"}, {"frame": 3, "key": "A", "action": "up"}]})",
                                             error);
    ASSERT_TRUE(script) << error;
    // Times and frames are sorted separately, each within the slots its kind already held: times 2
    // and 1 in slots 0 and 2 become 1 and 2, and frames 9 and 3 in slots 1 and 3 become 3 and 9.
    const auto& steps = script->Steps();
    EXPECT_EQ(steps[0].time, 1);
    EXPECT_EQ(steps[1].frame, 3);
    EXPECT_EQ(steps[2].time, 2);
    EXPECT_EQ(steps[3].frame, 9);

    testing_support::TempDir dir;
    std::string sorted = dir.Write("late.json", R"({"events": [{"time": 2, "key": "W", "action": "up"},
        {"time": 1, "key": "W", "action": "down"}]})");
    std::string fifo = dir.File("pipe.json");
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here,
    // so the loader has to look at the file type first or the test would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The padding alone is 17 * 1048576 = 17825792 bytes, which puts well-formed JSON over the
    // size limit.
    std::string huge =
        dir.Write("huge.json", R"({"events": [], "pad": ")" + std::string(17 << 20, 'x') + R"("})");
    {
        // The block ends this capture before the loop below starts its own. Sorting is only a
        // warning, so the script still loads.
        engine::LogCapture log;
        EXPECT_NE(engine::InputScript::Load(sorted), nullptr);
        EXPECT_EQ(log.Count("are not in the order of their moments; sorted"), 1);
    }
    const std::pair<std::string, const char*> refused[] = {
        {fifo, "is a FIFO, not a regular file"},
        {dir.Path(), "is a folder, not a regular file"},
        {dir.File("missing.json"), "does not exist"},
        {huge, "more than the 16 MB limit"},
    };
    for (const auto& [path, expected] : refused) {
        SCOPED_TRACE(path);
        // A new capture for each path makes the count of 1 mean that this very load logged its
        // reason exactly once.
        engine::LogCapture log;
        EXPECT_EQ(engine::InputScript::Load(path), nullptr);
        EXPECT_EQ(log.Count(expected), 1);
    }
}

}  // namespace
