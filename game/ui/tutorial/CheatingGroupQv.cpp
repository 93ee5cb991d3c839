/*
 * Start decides once whether the panel shows and ties its map button to the app manager's hook.
 */
#include "game/ui/tutorial/CheatingGroupQv.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/app/AppManagerQv.h"
#include "game/app/ButtonClick.h"
#include "game/services/AdManager.h"

void CheatingGroupQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("mapButton", mapButton);
}

void CheatingGroupQv::Start() {
    const auto* ads = API::Ads::AdManager::Ins();
    // With no ad manager the panel hides too. The flag is not read again, so a later change leaves
    // the panel as it is.
    GetGameObject().SetActive(ads && ads->IsCheating);
    click_ = KeloExtension::GUI::ButtonClick::Subscribe(mapButton.Get(), [] {
        if (AppManagerQv::OpenMapScreen) AppManagerQv::OpenMapScreen();
    });
}

void CheatingGroupQv::OnDestroy() {
    click_.Reset();
}
