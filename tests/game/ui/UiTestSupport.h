#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/GameModule.h"
#include "game/ui/BasePopupGUI.h"
#include "support/TestWorld.h"

namespace ui_test {

// A headless game runtime, an in-memory preferences store and an asset root of the test's own
// (templates written into a temporary folder).
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = engine::PrefsStore::InMemory();
        engine::Prefs::SetStore(store_.get());
        game::RegisterGame(runtime);
        KeloExtension::GUI::BasePopupGUI::ResetOpeningCount();
    }
    void TearDown() override { engine::Prefs::SetStore(nullptr); }

    // Writes "<root>/<path>.json" and points the runtime's resources at the temporary root.
    void WriteAsset(const std::string& path, const std::string& json) {
        dir_.Write(path + ".json", json);
        runtime.GetResources().SetRoot(dir_.Path());
    }
    void Frames(int n, double dt = 1.0 / 60.0) { runtime.Frames(n, dt); }
    // Steps frames until `seconds` of real time have passed.
    void Seconds(double seconds, double dt = 1.0 / 60.0) {
        double end = engine::Time::RealTimeD() + seconds;
        while (engine::Time::RealTimeD() < end - 1e-9) runtime.Frames(1, dt);
    }

    engine::Runtime runtime;

private:
    std::unique_ptr<engine::PrefsStore> store_;
    testing_support::TempDir dir_;
};

// A screen template: a root canvas with the given screen component and extra components.
inline std::string ScreenTemplate(const std::string& type, const std::string& extra = "", int sortOrder = 0) {
    return R"({"type": "Template", "root": {"name": ")" + type + R"(", "active": false, "components": [
        {"type": "RectTransform"}, {"type": "Canvas", "sortOrder": )" +
           std::to_string(sortOrder) + R"(}, {"type": "CanvasGroup"}, {"type": ")" + type + "\"}" + extra +
           "]}}";
}

}  // namespace ui_test
