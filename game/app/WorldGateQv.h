#pragma once

#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/player/trigger/PlayerTriggerContracts.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine
class WorldDataZ;

// A gate into another world. Walking through saves that world as unlocked, then either loads it
// behind a flash or, for a world with progress and `showPopupContinue`, asks whether to continue
// it or start it over.
class WorldGateQv : public engine::Behaviour, public IPlayerEnterTriggerQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Writes the world's progress on the gate: "Stage <n>" for the last reached room n, or
    // "New Game" (and then no question is asked) when nothing past the first room is reached.
    void Start() override;
    void OnPlayerEnter(PlayerQv& player) override;

    std::shared_ptr<WorldDataZ> worldData;
    engine::Ref<engine::GameObject> gateAppearance;  // decoration
    engine::Ref<engine::TextLabel> progress;         // may be absent
    bool showPopupContinue = false;

    // Covers the screen, then runs the step (the world load) once it is covered; connected by
    // the flash screen's code. While it is empty the world loads at once.
    static inline std::function<void(std::function<void()> onCovered)> OpenFlashScreen;
    // Asks "continue or start over" for a world; connected by that screen's code. While it is
    // empty the gate loads the world as if no question were asked.
    static inline std::function<void(const std::shared_ptr<WorldDataZ>& world)> OpenContinueScreen;

private:
    void LoadBehindFlash();

    bool loading_ = false;  // a flash is covering this gate's load; the player may re-enter meanwhile
};
