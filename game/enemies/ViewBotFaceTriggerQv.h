#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/world/PlayerTriggerQv.h"

class CameraViewGroupQv;
class PoliceBotQv;

// A trigger in front of an unready guard: the first time the player walks in, a camera scene
// shows the guard's face (the player frozen meanwhile), then the guard is ready to chase. A
// replay plays the scene again.
class ViewBotFaceTriggerQv : public PlayerTriggerQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Listens to the session's replay notice.
    void Start() override;
    void OnDestroy() override;

    void OnPlayerEnter(PlayerQv& player) override;
    void OnPlayerRevive();

    engine::Ref<CameraViewGroupQv> viewGroup;
    engine::Ref<PoliceBotQv> bot;
    bool isView = false;

private:
    engine::Routine ViewRoutine();

    engine::Subscription replay_;
};
