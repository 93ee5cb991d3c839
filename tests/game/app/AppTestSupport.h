#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/GameModule.h"
#include "game/app/AppManagerQv.h"
#include "game/app/AppModule.h"
#include "game/app/CheckPointQv.h"
#include "game/data/WorldDataZ.h"
#include "game/ui/BasePopupGUI.h"
#include "game/util/GameAnalytics.h"
#include "game/data/GameDataTestSupport.h"
#include "support/TestWorld.h"

namespace app_test {

// A headless game runtime over a copy of the shipped assets (so a test may add scenes and data;
// files a derived fixture writes before this SetUp replace the shipped ones),
// an in-memory preferences store, and the game-flow hooks cleared before and after.
class AppTest : public game_test::PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        ClearHooks();
        std::filesystem::copy(
            std::string(PARKOUR_SOURCE_DIR) + "/assets", dir_.Path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        WriteAsset("Anim/CheckPoint", R"({"type": "AnimatorController",
            "parameters": [{"name": "Unlocked", "type": "Bool"}],
            "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"}]}]})");
        StartRuntime();
    }
    // A new run on the same assets and the same saved values.
    void StartRuntime() {
        runtime.reset();  // one runtime at a time
        ClearHooks();
        runtime = std::make_unique<engine::Runtime>();
        game::RegisterGame(*runtime);
        RegisterAppTypes();
        runtime->GetResources().SetRoot(dir_.Path());
        KeloExtension::GUI::BasePopupGUI::ResetOpeningCount();
    }
    void TearDown() override {
        runtime.reset();
        ClearHooks();
        engine::DateTime::SetWallClock(nullptr);
        PrefsTest::TearDown();
    }
    static void ClearHooks() {
        AppManagerQv::OpenPlayScreen = nullptr;
        AppManagerQv::OpenCurrencyScreen = nullptr;
        AppManagerQv::OpenMapScreen = nullptr;
        AppManagerQv::SetCameraFollowDistance = nullptr;
        CheckPointQv::OpenCheckPointScreen = nullptr;
    }

    // Writes "<asset root>/<path>.json".
    void WriteAsset(const std::string& path, const std::string& json) { dir_.Write(path + ".json", json); }

    // Adds a T on a new object under `parent`; `configure` runs before the component's Awake.
    template <class T>
    T* Add(const std::string& name, engine::Transform* parent = nullptr,
           std::function<void(T&)> configure = {}) {
        engine::GameObject& go = engine::GameObject::Create(name, parent);
        go.SetActive(false);
        T* t = go.template AddComponent<T>();
        if (configure) configure(*t);
        go.SetActive(true);
        return t;
    }

    void Frames(int n) { runtime->Frames(n, kStep); }
    // Steps frames until `seconds` more of real time have passed.
    void Seconds(double seconds) {
        double end = engine::Time::RealTimeD() + seconds;
        while (engine::Time::RealTimeD() < end - 1e-9) runtime->Frames(1, kStep);
    }
    // Steps frames until `done`; false after `maxSeconds` of real time.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 30) {
        double end = engine::Time::RealTimeD() + maxSeconds;
        while (!done()) {
            if (engine::Time::RealTimeD() > end) return false;
            runtime->Frames(1, kStep);
        }
        return true;
    }
    static constexpr double kStep = 1.0 / 60.0;
    std::unique_ptr<engine::Runtime> runtime;

private:
    testing_support::TempDir dir_;
};

// A world scene: a room chain of `rooms` checkpoints along +z, 10 m apart; checkpoint i starts
// the room record <roomsFolder>/RoomNN with its start point at (0, 1, 10 i) and an animator (look state).
inline std::string WorldScene(const std::string& roomsFolder, int rooms) {
    std::string objects =
        R"({"id": "chain", "name": "Rooms", "components": [{"type": "CheckPointManagerQv", "rooms": [)";
    for (int i = 0; i < rooms; ++i)
        objects += (i ? ", " : "") + std::string("\"#cp") + std::to_string(i) + "/CheckPointQv\"";
    objects += "]}]}";
    for (int i = 0; i < rooms; ++i) {
        char room[16];
        std::snprintf(room, sizeof room, "Room%02d", i);
        std::string n = std::to_string(i);
        objects +=
            R"(, {"id": "cp)" + n + R"(", "name": "CheckPoint )" + n + R"(", "position": [0, 0, )" +
            std::to_string(10 * i) +
            R"(], "components": [{"type": "Animator", "controller": "@Anim/CheckPoint"}, {"type": "CheckPointQv", "Data": "@)" +
            roomsFolder + "/" + room + R"(", "StartPoint": "#sp)" + n + R"(", "animator": "#cp)" + n +
            R"(/Animator"}], "children": [{"id": "sp)" + n +
            R"(", "name": "Start", "position": [0, 1, 0]}]})";
    }
    return R"({"type": "Scene", "objects": [)" + objects + "]}";
}

}  // namespace app_test
