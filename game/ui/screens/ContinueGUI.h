#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/BasePauseGUI.h"

namespace engine {
class Selectable;
}
class WorldDataZ;

// A world gate's question: continue that world where it was left, or start it over. Either
// way a flash covers the switch and the world loads; the screen closes before the load ends.
class ContinueGUI : public KeloExtension::GUI::BasePauseGUI {
public:
    void Fields(engine::FieldVisitor& v) override;
    using BasePauseGUI::SetUp;
    void SetUp() override;
    // The gate's world; call after opening (or before, the screen keeps it).
    void SetUp(const std::shared_ptr<WorldDataZ>& world);

    // Flash, close, then load the world (resuming at its last reached room).
    void ContinueWorld();
    // The world's rooms, interactions, item creators and obstacles back to their defaults (item
    // counts and coins stay), then as ContinueWorld.
    void StartOverWorld();

    engine::Ref<engine::Selectable> continueBtn, restartBtn;
    std::shared_ptr<WorldDataZ> world;

private:
    engine::Subscription continueClick_, restartClick_;
};
