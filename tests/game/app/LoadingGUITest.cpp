#include <cmath>
#include <optional>

#include "AppTestSupport.h"
#include "engine/core/Settings.h"
#include "engine/ui/Image.h"
#include "game/app/LoadingGUI.h"
#include "game/services/AdManager.h"
#include "game/ui/GUIController.h"

namespace {

using API::LoadingGUI;
using API::Ads::AdManager;
using KeloExtension::GUI::GUIController;

class LoadingGUITest : public app_test::AppTest {};

// One start-up race between the app-open step, the remote fetch and the first world load; times
// are seconds of real time after the screen opens (negative: already before it opens).
struct RaceCase {
    const char* name;
    bool adManager;    // false: the app-open step never ends
    float maxTimeAOA;  // the app-open wait budget
    std::optional<double> aoaOverAt;
    bool waitRemoteConfig;  // no remote manager exists, so the fetch never completes
    double worldLoadedAt;   // when the opener's predicate turns true
    double expectClose;     // when the end step closes the screen
};

TEST_F(LoadingGUITest, EndStepRunsOnceAtTheEndOfWhicheverFillWins) {
    const RaceCase cases[] = {
        {"app-open over before the data: short fill, then waits for the world", true, 10, -1.0, false, 3.5,
         3.5},
        {"app-open over after the data: short fill from where the bar stands", true, 10, 3.0, false, 0.5,
         4.0},
        {"app-open never over: the long fill ends after budget + 1 s", false, 10, std::nullopt, false, 0.5,
         11.0},
        {"budget 0: T is 1 s", true, 0, std::nullopt, false, 0.0, 1.0},
        {"remote gating: no fetch keeps the long fill", true, 10, -1.0, true, 0.5, 11.0},
        {"budget runs out at 2 s: the short fill ends with the long one", true, 2, 3.0, false, 0.0, 3.0},
    };
    for (const RaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Settings::Set("ads.unit.app_open", "race-app-open");  // an app-open ad is awaited
        StartRuntime();
        engine::Prefs::DeleteAll();
        AdManager* ads = nullptr;
        if (c.adManager) {
            ads = Add<AdManager>("Ads", nullptr, [&](AdManager& a) {
                a.RemoteSettings.MaxTimeLoadAOAInStart = c.maxTimeAOA;
                a.RemoteSettings.SkipAOAInFirstTimeLogin = true;  // the loaded ad is not shown
                a.IsCheating = true;  // ShowAppOpen ends the app-open step at once
            });
        }
        if (ads && c.aoaOverAt && *c.aoaOverAt < 0) ads->ShowAppOpen("first_open");
        bool worldLoaded = false;
        int closes = 0;
        double closedAt = -1;
        float fillAtClose = -1;

        auto* loading = GUIController::Ins()->GetGUI<LoadingGUI>();
        ASSERT_NE(loading, nullptr);
        ASSERT_NE(loading->loadImage.Get(), nullptr);
        loading->waitRemoteConfig = c.waitRemoteConfig;
        double openedAt = engine::Time::RealTimeD();
        loading->Open();
        loading->SetWait([&] { return worldLoaded; })->OnClose([&] {
            ++closes;
            closedAt = engine::Time::RealTimeD() - openedAt;
            fillAtClose = loading->loadImage->fillAmount;
        });
        EXPECT_FLOAT_EQ(loading->loadImage->fillAmount, 0);
        while (engine::Time::RealTimeD() - openedAt < 14) {
            double t = engine::Time::RealTimeD() - openedAt;
            if (ads && c.aoaOverAt && t >= *c.aoaOverAt && !ads->IsAOAShowed())
                ads->ShowAppOpen("first_open");
            if (t >= c.worldLoadedAt) worldLoaded = true;
            Frames(1);
        }
        EXPECT_EQ(closes, 1);
        EXPECT_NEAR(closedAt, c.expectClose, 3 * kStep);
        EXPECT_FLOAT_EQ(fillAtClose, 1);
        EXPECT_TRUE(loading->loadEnded);
    }
    engine::Settings::Set("ads.unit.app_open", "");
}

TEST_F(LoadingGUITest, BarFillsOnRealTimeWhileTheGameIsPaused) {
    Add<AdManager>("Ads", nullptr, [](AdManager& a) { a.IsCheating = true; });
    AdManager::Ins()->ShowAppOpen("first_open");
    engine::Time::SetTimeScale(0);
    int closes = 0;
    auto* loading = GUIController::Ins()->Open<LoadingGUI>();
    ASSERT_NE(loading, nullptr);
    loading->OnClose([&] { ++closes; });
    Seconds(0.5);
    EXPECT_NEAR(loading->loadImage->fillAmount, 0.5f, 0.05f);
    Seconds(0.6);
    EXPECT_EQ(closes, 1);
    engine::Time::SetTimeScale(1);
}

}  // namespace
