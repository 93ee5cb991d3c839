// The program's word on how a run ended: a second game on a data folder refused, the stop
// signals obeyed at once with the saves on disk, and every input or output that cannot be used
// an exit code other than 0 with the reason.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "game/e2e/ScriptedRun.h"
#include "support/TestWorld.h"

namespace {

using e2e::ScriptedRun;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WaitForLog(const ScriptedRun& run, const std::string& text, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (ReadFile(run.LogPath()).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The exit code, waiting at most `seconds`; -1 when the process is still running then.
int WaitForExit(pid_t pid, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

std::string Assets() {
    return ScriptedRun::Quote(std::string(PARKOUR_SOURCE_DIR) + "/assets");
}

TEST(ProgramExitTest, SecondGameOnTheSameDataFolderSaysSoAndExits) {
    ScriptedRun first;
    pid_t pid = first.Spawn("tests/scripts/world0-complete.json", 100000);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForLog(first, "first scene", 60));
    std::string output;
    int code = ScriptedRun::Execute(
        "--headless --frames 5 --data-dir " + ScriptedRun::Quote(first.DataDir()) + " --assets " + Assets(),
        &output);
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitForExit(pid, 30), 128 + SIGTERM);
    EXPECT_EQ(code, 1);
    EXPECT_NE(output.find("another game is already running on the data folder"), std::string::npos) << output;
    // Once the first has gone, the folder is free again.
    EXPECT_EQ(ScriptedRun::Execute("--headless --frames 5 --data-dir " + ScriptedRun::Quote(first.DataDir()) +
                                   " --assets " + Assets()),
              0);
}

// Stopped in the middle of play (SIGTERM) or while starting up (SIGINT), the run ends within a
// frame or two with 128 + the signal, and what it saved up to then is on disk.
TEST(ProgramExitTest, StopSignalsEndTheRunAtOnceWithTheSavesOnDisk) {
    const struct {
        int sig;
        const char* waitFor;  // the log line after which the signal is sent
        const char* saved;    // a key the run has saved by then
    } cases[] = {{SIGTERM, "reach_room", "play_time"}, {SIGINT, "first scene", "day_login"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(strsignal(c.sig));
        ScriptedRun run;
        pid_t pid = run.Spawn("tests/scripts/world0-complete.json", 100000);
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(WaitForLog(run, c.waitFor, 120));
        auto sent = std::chrono::steady_clock::now();
        kill(pid, c.sig);
        EXPECT_EQ(WaitForExit(pid, 10), 128 + c.sig);
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count(), 5.0);
        nlohmann::json prefs = run.Prefs();
        EXPECT_TRUE(prefs.contains(c.saved)) << prefs.dump();
    }
}

TEST(ProgramExitTest, InputsAndOutputsThatCannotBeUsedExitNonZeroWithTheReason) {
    testing_support::TempDir dir;
    std::string badScript =
        dir.Write("bad.json", R"({"events": [{"time": 0, "key": "Space", "action": "down"},
        {"time": 1, "key": "Nope", "action": "down"}]})");
    std::string noFirstScene = dir.Path() + "/assets";
    std::filesystem::copy(std::string(PARKOUR_SOURCE_DIR) + "/assets", noFirstScene,
                          std::filesystem::copy_options::recursive);
    std::ofstream(noFirstScene + "/ProjectSettings/Project.json") << R"({"firstScene": "Nowhere"})";
    const std::string data = " --data-dir " + ScriptedRun::Quote(dir.File("data"));
    const std::string base = "--headless --frames 5" + data + " --assets " + Assets();
    struct Case {
        const char* what;
        std::string arguments;
        int code;
        const char* reason;
    } cases[] = {
        {"missing input script", base + " --input-script " + dir.File("none.json"), 1, "does not exist"},
        {"input script is a folder", base + " --input-script " + dir.Path(), 1,
         "is a folder, not a regular file"},
        {"bad script event", base + " --input-script " + badScript, 1, "event 1: unknown key"},
        {"report cannot be written", base + " --report " + dir.File("none/report.json"), 1, "cannot write "},
        {"log cannot be written", base + " --log " + dir.Path(), 1, dir.Path().c_str()},
        {"first scene does not exist", "--headless --frames 5" + data + " --assets " + noFirstScene, 1,
         "the first scene 'Nowhere' named in ProjectSettings/Project.json does not exist"},
        {"seconds that never end", base + " --seconds 1e300", 2,
         "--seconds needs a number of seconds from 0 to"},
        {"frames that never end", base + " --frames 1000000000000000000", 2, "--frames needs a whole number"},
        {"a sound run", base, 0, "first scene Boot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string output;
        EXPECT_EQ(ScriptedRun::Execute(c.arguments, &output), c.code) << output;
        EXPECT_NE(output.find(c.reason), std::string::npos) << output.substr(0, 2000);
    }
}

}  // namespace
