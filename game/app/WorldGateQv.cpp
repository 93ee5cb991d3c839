#include "game/app/WorldGateQv.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/TextLabel.h"
#include "game/app/WorldLoaderQv.h"
#include "game/data/WorldDataZ.h"

void WorldGateQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("worldData", worldData);
    v("gateAppearance", gateAppearance);
    v("progress", progress);
    v("showPopupContinue", showPopupContinue);
}

void WorldGateQv::Start() {
    if (!worldData) return;
    const int index = worldData->GetLastUnlockedRoomIndex();
    // A world with no progress has nothing to continue, whether or not the gate shows it.
    if (index == 0) showPopupContinue = false;
    if (engine::TextLabel* label = progress.Get())
        label->text = index != 0 ? "Stage " + std::to_string(index) : "New Game";
}

void WorldGateQv::OnPlayerEnter(PlayerQv&) {
    if (!worldData || loading_) return;
    worldData->SetIsUnlocked(true);
    if (showPopupContinue && OpenContinueScreen) {
        OpenContinueScreen(worldData);
        return;
    }
    LoadBehindFlash();
}

void WorldGateQv::LoadBehindFlash() {
    std::shared_ptr<WorldDataZ> world = worldData;
    auto load = [world] {
        if (WorldLoaderQv* loader = WorldLoaderQv::Ins()) loader->LoadWorld(world, nullptr);
    };
    if (!OpenFlashScreen) {
        load();
        return;
    }
    // The gate is part of the world being left, so the step must not need it.
    loading_ = true;
    engine::Ref<WorldGateQv> self(this);
    OpenFlashScreen([self, load] {
        if (WorldGateQv* gate = self.Get()) gate->loading_ = false;
        load();
    });
}
