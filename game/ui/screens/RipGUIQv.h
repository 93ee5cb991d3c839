#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/BasePauseGUI.h"

namespace engine {
class Selectable;
}

// The replay screen after a death without revive (or a refused or expired revive offer): one
// button that takes the player back to the last reached room.
class RipGUIQv : public KeloExtension::GUI::BasePauseGUI {
public:
    void Fields(engine::FieldVisitor& v) override;
    void SetUp() override;
    void Open() override;

    // Asks for an interstitial at "replay_" + view name, and when it is over: closes, replays
    // (gameplay manager) and logs "replay" (room_id, Mode, view). A second press while the
    // interstitial runs is ignored.
    void Replay();

    engine::Ref<engine::Selectable> replayButton;

private:
    engine::Subscription replayClick_;
    bool replaying_ = false;
};
