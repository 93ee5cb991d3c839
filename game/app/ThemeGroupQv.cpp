/*
 * Shows or hides its own object by comparing its theme with the remote one. Start picks the moment
 * of the decision, and SetUp can run more than once because it only sets the active state.
 */
#include "game/app/ThemeGroupQv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/app/AppManagerQv.h"
#include "game/services/AppRemoteDatasQv.h"
#include "game/services/RemoteConfigManager.h"

void ThemeGroupQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("themeID", themeID);
    v("waitRemoteConfig", waitRemoteConfig);
    v("resetOnStart", resetOnStart);
}

void ThemeGroupQv::Start() {
    if (resetOnStart) SetUp();
    if (waitRemoteConfig) {
        fetched_ = API::RemoteConfig::RemoteConfigManager::OnFetchComplete.Subscribe([this] { SetUp(); });
    } else if (AppManagerQv* app = AppManagerQv::Ins()) {
        // Run by the persistent application manager: this group's own object may be inactive.
        app->StartRoutine(WaitForStartUp(engine::Ref<ThemeGroupQv>(this)));
    }
}

void ThemeGroupQv::OnDestroy() {
    // The subscribed callback holds a bare this, so it must not outlive the group.
    fetched_.Reset();
}

engine::Routine ThemeGroupQv::WaitForStartUp(engine::Ref<ThemeGroupQv> group) {
    co_await engine::WaitUntil{[] { return AppManagerQv::Ins() && AppManagerQv::Ins()->IsInitialized(); }};
    if (ThemeGroupQv* g = group.Get()) g->SetUp();
}

void ThemeGroupQv::SetUp() {
    // Without the remote values holder the theme is 0, so groups with themeID 0 show and the
    // others hide.
    int32_t current = AppRemoteDatasQv::Ins() ? AppRemoteDatasQv::Ins()->ThemeID : 0;
    GetGameObject().SetActive(themeID == current);
}
