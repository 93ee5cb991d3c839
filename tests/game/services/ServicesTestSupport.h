#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/platform/LoopbackHttpServer.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/services/AdMediation.h"
#include "engine/services/EventUploader.h"
#include "engine/services/ScriptedAdProvider.h"
#include "game/GameModule.h"
#include "game/services/EventLogger.h"
#include "game/util/GameAnalytics.h"

namespace services_test {

// One analytics event as it was stored for delivery.
struct SentEvent {
    std::string stream;
    std::string name;
    nlohmann::json params;  // [{"name", "value"}...] in the order sent

    std::string Param(const std::string& name) const {
        for (auto& p : params) {
            if (p["name"] == name)
                return p["value"].is_string() ? p["value"].get<std::string>() : p["value"].dump();
        }
        return "<none>";
    }
};

// A game runtime with the scripted ad provider, an in-memory preferences store, configured ad
// units and, unless a test points it elsewhere, a remote-configuration address nobody answers.
class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSettings();
        engine::Settings::Set("remote_config.url", "http://127.0.0.1:1/config");
        engine::Settings::Set("remote_config.timeout_seconds", "1");
        engine::Settings::Set("ads.unit.interstitial", "inter-unit");
        engine::Settings::Set("ads.unit.rewarded", "reward-unit");
        engine::Settings::Set("ads.unit.app_open", "aoa-unit");
        engine::Settings::Set("ads.unit.banner", "banner-unit");
        store = engine::PrefsStore::InMemory();
        engine::Prefs::SetStore(store.get());
        GameAnalytics::SetSink(nullptr);
        GameAnalytics::ClearRecorded();
        engine::DateTime::SetWallClock([this] { return wallTicks; });
    }
    void TearDown() override {
        runtime.reset();
        engine::Prefs::SetStore(nullptr);
        GameAnalytics::SetSink(nullptr);
        GameAnalytics::ClearRecorded();
        API::LogEvent::EventLogger::firstSessionInDay = nullptr;
        engine::DateTime::SetWallClock(nullptr);
        ResetSettings();
    }
    static void ResetSettings() {
        engine::Settings::Clear();
        engine::Settings::Set("audio.device", "null");
    }

    // Creates the runtime (after the test has adjusted the settings) with the scripted provider.
    void StartRuntime() {
        runtime.reset();  // one runtime at a time
        runtime = std::make_unique<engine::Runtime>();
        game::RegisterGame(*runtime);
        auto scripted = std::make_unique<engine::ScriptedAdProvider>();
        provider = scripted.get();
        Mediation().SetProvider(std::move(scripted));
    }
    engine::AdMediation& Mediation() { return *runtime->Get<engine::AdMediation>(); }

    // Adds a T on a new object; `configure` runs before the component's Awake.
    template <class T>
    T* Add(std::function<void(T&)> configure = {}) {
        engine::GameObject& go = engine::GameObject::Create("Service");
        go.SetActive(false);
        T* t = go.template AddComponent<T>();
        if (configure) configure(*t);
        go.SetActive(true);
        return t;
    }

    void Frames(int n, double step = 1.0 / 60.0) { runtime->Frames(n, step); }
    // Runs frames (giving HTTP replies real time to arrive) until `done`; false after `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000, double step = 1.0 / 60.0) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            runtime->Frames(1, step);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    void AdvanceWallSeconds(double seconds) {
        wallTicks += static_cast<int64_t>(seconds * engine::DateTime::TicksPerSecond);
    }

    // Every analytics event stored so far, oldest first.
    std::vector<SentEvent> Sent(const std::string& stream = "analytics") {
        std::vector<SentEvent> out;
        for (const auto& e : runtime->Get<engine::EventUploader>()->Outbox().All()) {
            if (e.stream != stream) continue;
            nlohmann::json body = nlohmann::json::parse(e.body);
            out.push_back(
                {e.stream, e.name, body.contains("params") ? body["params"] : nlohmann::json::array()});
        }
        return out;
    }
    std::vector<std::string> SentNames(const std::string& prefix = "") {
        std::vector<std::string> names;
        for (auto& e : Sent()) {
            if (e.name.rfind(prefix, 0) == 0) names.push_back(e.name);
        }
        return names;
    }

    std::unique_ptr<engine::PrefsStore> store;
    std::unique_ptr<engine::Runtime> runtime;
    engine::ScriptedAdProvider* provider = nullptr;
    int64_t wallTicks = engine::DateTime(2026, 6, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc).Ticks();
};

// A loopback server whose reply the test can change while it runs.
class ReplyServer {
public:
    ReplyServer()
        : server_([this](const engine::test::LoopbackRequest& request) {
              std::lock_guard lock(mutex_);
              lastPath_ = request.path;
              return reply_;
          }) {}
    void Reply(int status, std::string body) {
        std::lock_guard lock(mutex_);
        reply_ = {status, std::move(body)};
    }
    std::string LastPath() {
        std::lock_guard lock(mutex_);
        return lastPath_;
    }
    std::string Url(const std::string& path) const { return server_.Url(path); }
    int Requests() const { return server_.Requests(); }

private:
    std::mutex mutex_;
    engine::test::LoopbackReply reply_{200, "{}"};
    std::string lastPath_;
    engine::test::LoopbackHttpServer server_;
};

}  // namespace services_test
