// The app sent to the background and back, as a phone does it: game time stops, the saved values
// are on disk at once, and a process killed while away loses nothing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/GameModule.h"
#include "game/e2e/ScriptedRun.h"
#include "support/TestWorld.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts the pause notifications and, like a game's save-on-pause handler, writes a value when
// the app leaves.
class PauseProbe final : public engine::Behaviour {
public:
    void OnApplicationPause(bool paused) override {
        (paused ? pauses : resumes)++;
        if (paused) engine::Prefs::SetInt("lifecycle_probe", pauses);
    }
    int pauses = 0, resumes = 0;
};

TEST(LifecycleTest, BackgroundStopsTimeAndSavesAtOnceForegroundResumes) {
    testing_support::TempDir data;
    engine::Options options;
    options.headless = true;
    options.dataDir = data.Path();
    options.assetsDir = std::string(PARKOUR_SOURCE_DIR) + "/assets";
    engine::Application app;
    ASSERT_TRUE(app.Setup(options, game::RegisterGame));
    for (int i = 0; i < 120; ++i) ASSERT_TRUE(app.Step());
    engine::Runtime& rt = *app.GetRuntime();
    engine::GameObject& go = engine::GameObject::Create("Probe");
    rt.DontDestroyOnLoad(go);
    auto* probe = go.AddComponent<PauseProbe>();
    ASSERT_TRUE(app.Step());

    const engine::TimeState before = rt.Clock();
    app.EnterBackground();
    app.EnterBackground();  // a second notice changes nothing
    EXPECT_TRUE(app.InBackground());
    EXPECT_EQ(probe->pauses, 1);
    {
        // What the pause handler wrote is on disk before another frame runs.
        auto disk = engine::PrefsStore::Open(data.File("prefs.db"));
        EXPECT_EQ(disk->GetInt("lifecycle_probe", 0), 1);
    }
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(app.Step());
    EXPECT_EQ(rt.Clock().frameCount, before.frameCount);
    EXPECT_EQ(rt.Clock().gameTime, before.gameTime);
    EXPECT_EQ(rt.Clock().realTime, before.realTime);

    app.EnterForeground();
    EXPECT_EQ(probe->resumes, 1);
    ASSERT_TRUE(app.Step());
    EXPECT_EQ(rt.Clock().frameCount, before.frameCount + 1);
    EXPECT_NEAR(rt.Clock().realTime - before.realTime, 1.0 / 60.0, 1e-9);  // one step, not the time away
    app.Teardown();
}

// A run playing world 0 is sent away (SIGUSR1 stands in for the platform), then killed with
// SIGKILL: the play time it counted up to the moment it left is what the store holds.
TEST(LifecycleTest, KilledInTheBackgroundLosesNothing) {
    e2e::ScriptedRun run;
    pid_t pid = run.Spawn("tests/scripts/world0-complete.json", 100000);
    ASSERT_GT(pid, 0);
    // Play until the first room is behind (play time counts), then leave.
    auto waitFor = [&](const std::string& text, double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (ReadFile(run.LogPath()).find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    };
    bool playing = waitFor("reach_room", 120);
    kill(pid, SIGUSR1);
    bool away = waitFor("app: in the background", 30);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // away a while: nothing may run
    const std::string log = ReadFile(run.LogPath());
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(playing) << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
    ASSERT_TRUE(away);

    const size_t at = log.find("app: in the background at ");
    const double gameTime = std::stod(log.substr(at + std::string("app: in the background at ").size()));
    EXPECT_EQ(log.find('\n', at), log.size() - 1) << "something ran after the app left";
    const nlohmann::json prefs = run.Prefs();
    ASSERT_TRUE(prefs.contains("play_time")) << prefs.dump();
    const int playTime = prefs["play_time"].get<int>();
    EXPECT_GT(playTime, 0);
    EXPECT_LE(playTime, gameTime);
    // Every whole second of play counted before leaving (the count starts in the first frame and
    // steps in the frame after each second ends).
    EXPECT_GE(playTime, std::floor(gameTime) - 1);
}

}  // namespace
