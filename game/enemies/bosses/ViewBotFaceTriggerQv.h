#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/world/PlayerTriggerQv.h"

class BossQv;
class CameraViewGroupQv;

// A volume in front of an unready boss: the first time the player walks in, the camera shows the
// boss's face (the view group's sequence, the player held meanwhile), then the boss is ready and
// the fight starts. A replay lets the scene play again.
class ViewBotFaceTriggerQv : public PlayerTriggerQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    void OnPlayerEnter(PlayerQv& player) override;
    void OnPlayerRevive();

    engine::Ref<CameraViewGroupQv> viewGroup;
    engine::Ref<BossQv> bot;
    bool isView = false;

private:
    engine::Routine ShowFace();
    engine::Subscription replay_;
};
