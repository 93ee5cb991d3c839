#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/world/interact/InteractableObjectQv.h"

class TogglerQv;

// A button in a room that switches parts of it (bridges out, walls away): acting on it opens
// every part; with autoClose everything switches back timeWaitClose seconds (real time) after
// the last part has opened; with closeWhenPlayerRevive a revive switches it back.
class MapButtonQv : public InteractableObjectQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override;
    void BeInteract(PlayerQv& player) override;
    void Init(bool startState) override;

    // On: the button cannot be pressed; off: it can.
    void SetState(bool isOn);
    // Every part at once to open or closed, without animation.
    void SetObjectState(bool isOpen);
    void TurnOnObjects();
    // All parts are open: the auto close is armed.
    void FinishTurnOn();
    void OnPlayerRevive();
    int TotalToggle() const { return static_cast<int>(outsideToggles.size() + insideToggles.size()); }
    std::vector<TogglerQv*> AllToggles() const;

    bool autoClose = false;
    float timeWaitClose = 3;  // [s, real time]
    bool closeWhenPlayerRevive = false;
    std::vector<engine::Ref<TogglerQv>> outsideToggles;
    std::vector<engine::Ref<TogglerQv>> insideToggles;

private:
    // Ends the pending close and the opening under way: their callbacks no longer act.
    void CancelPending();

    engine::Tween closeCall_;
    std::shared_ptr<int> opening_;  // parts reported open in the running opening
    engine::Subscription revive_;
};
