#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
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
        AppTest::SetUp();
        engine::GameObject& root = engine::GameObject::Create("[Persistent]");
        root.AddComponent<DontDestroyTag>();
        engine::Transform* r = &root.GetTransform();
        ads = Add<API::Ads::AdManager>("Ads", r, [](API::Ads::AdManager& a) { a.IsCheating = true; });
        Add<DataManagerQv>("Data", r);
        gameplay = Add<GameplayManagerQv>("Gameplay", r);
        ASSERT_TRUE(RunUntil([] { return DataManagerQv::Ins()->IsLoaded(); }, 5));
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
    GameplayManagerQv* gameplay = nullptr;
    // Revives the session carried out (each logs "revive").
    static int Revives() { return Count("revive"); }
};

}  // namespace screens_test
