#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/ui/Selectable.h"
#include "game/app/AppTestSupport.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/DataManagerQv.h"
#include "game/services/AdManager.h"
#include "game/ui/GUIController.h"
#include "game/ui/widgets/ButtonScale.h"
#include "game/util/DontDestroyTag.h"
#include "game/util/KeloEManager.h"

namespace screens_test {

// The session's managers over the shipped assets and screen templates: data lists loaded, an ad
// manager that grants every rewarded ad at once (set IsCheating false and it has no ad to show:
// every rewarded request fails), and a gameplay manager without a player.
class ScreenTest : public app_test::AppTest {
protected:
    void SetUp() override {
        // No ad units: nothing loads, so with IsCheating off every rewarded request fails (unless
        // a fixture keeps the offline provider's rewarded house ad).
        for (const char* unit : {"ads.unit.interstitial", "ads.unit.rewarded", "ads.unit.app_open", "ads.unit.banner"})
            engine::Settings::Set(unit, "");
        if (houseRewardedAd) engine::Settings::Set("ads.unit.rewarded", "house_rewarded");
        if (houseAds) {
            engine::Settings::Set("ads.unit.interstitial", "house_interstitial");
            engine::Settings::Set("ads.unit.rewarded", "house_rewarded");
            engine::Settings::Set("ads.unit.banner", "house_banner");
        }
        AppTest::SetUp();
        engine::GameObject& root = engine::GameObject::Create("[Persistent]");
        root.AddComponent<DontDestroyTag>();
        engine::Transform* r = &root.GetTransform();
        ads = Add<API::Ads::AdManager>("Ads", r, [](API::Ads::AdManager& a) { a.IsCheating = true; });
        Add<DataManagerQv>("Data", r);
        gameplay = Add<GameplayManagerQv>("Gameplay", r);
        ASSERT_TRUE(RunUntil([] { return DataManagerQv::Ins()->IsLoaded(); }, 5));
    }
    void TearDown() override {
        AppTest::TearDown();
        engine::Settings::Clear();
        engine::Settings::Set("audio.device", "null");
    }

    template <class T>
    T* Open() {
        return KeloExtension::GUI::GUIController::Ins()->Open<T>();
    }
    template <class T>
    T* Screen() {
        auto* gui = KeloExtension::GUI::GUIController::Ins();
        auto it = gui->instantiatedGUIs.find(KeloExtension::GUI::GUIController::ClassName(typeid(T)));
        return it == gui->instantiatedGUIs.end() ? nullptr : dynamic_cast<T*>(it->second.Get());
    }
    // Created and active (a closing screen stays active until its hide animation ends).
    template <class T>
    bool IsOpen() {
        T* s = Screen<T>();
        return s && s->GetGameObject().ActiveSelf();
    }
    // Lets open and close animations finish.
    void Settle() { Seconds(0.5); }
    static int Pauses() { return KeloExtension::KeloEManager::Ins()->numPaused; }
    static void Press(engine::Selectable* button) {
        auto* scale = dynamic_cast<KeloExtension::GUI::ButtonScale*>(button);
        ASSERT_NE(scale, nullptr);
        scale->OnClick().Raise();
    }
    static bool Shown(engine::Selectable* button) {
        return button && button->GetGameObject().ActiveInHierarchy();
    }
    static int Count(const std::string& event) {
        int n = 0;
        for (const auto& e : GameAnalytics::Recorded()) n += e.name == event;
        return n;
    }

    API::Ads::AdManager* ads = nullptr;
    bool houseRewardedAd = false;  // set in a fixture's constructor
    bool houseAds = false;         // the interstitial, rewarded and banner house ads
    GameplayManagerQv* gameplay = nullptr;
    // Revives the session carried out (each logs "revive").
    static int Revives() { return Count("revive"); }
};

}  // namespace screens_test
