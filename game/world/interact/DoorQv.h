#pragma once

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "game/world/interact/InteractableObjectQv.h"

// A door on a hinge (this object turns about its y axis): acting on it swings it open away from
// the player. With a record it stays open through a replay; without one a replay closes it.
class DoorQv : public InteractableObjectQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override;
    void BeInteract(PlayerQv& player) override;
    // Restores open (saved) or closed; open also means acted on already, so it offers nothing.
    void Init(bool startState) override;

    // At once: open away from the session's player, or closed.
    void SetState(bool isOpen);
    // The swing toward GetOpenAngle(agent) in openTime.
    void Open(const engine::Transform& agent);
    // The local Euler angles that put the door open on the side away from `openAgent`.
    glm::vec3 GetOpenAngle(const engine::Transform* openAgent) const;
    // The session's replay: back to isOpenReplay; a closed door can be opened again.
    void OnReplay();
    bool IsOpen() const { return isOpen_; }

    float openTime = 0.5f;  // [s]
    bool reverseAngle = false;
    float angle = 90;  // [degrees]
    bool isOpenReplay = false;

private:
    engine::Tween swing_;
    engine::Subscription replay_;
    bool isOpen_ = false;
};
