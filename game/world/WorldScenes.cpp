/*
 * Loads the world list and builds its scenes one at a time in the current runtime, so that a
 * callback can inspect each.
 */
#include "game/world/WorldScenes.h"

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "game/data/DataManagerQv.h"
#include "game/data/ListWorldDataZ.h"

std::vector<std::string> WorldSceneNames() {
    std::vector<std::string> names;
    auto worlds = engine::Resources::Load<ListWorldDataZ>(std::string(DataManagerQv::ListRoot) + "/Worlds");
    if (!worlds) return names;
    for (const auto& world : worlds->Datas) {
        // An empty entry is skipped, so positions here can differ from those in Datas.
        if (world) names.push_back(world->Name);
    }
    return names;
}

bool WithBuiltScene(const std::string& sceneName, const std::function<void()>& fn) {
    engine::Runtime& runtime = engine::Runtime::Current();
    runtime.NewScene("content check");
    bool built = runtime.GetResources().InstantiateScene(sceneName);
    if (built) fn();
    // Also done after a failed build, so nothing half-built stays active.
    runtime.NewScene("content check");
    return built;
}

void ForEachWorldScene(const std::function<void(const std::string& sceneName)>& fn) {
    if (!engine::Runtime::Exists()) return;
    for (const std::string& name : WorldSceneNames()) WithBuiltScene(name, [&] { fn(name); });
}
