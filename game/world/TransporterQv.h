#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

// Base of the things that carry the player once it steps on (a lift, a ship): the first time
// a collider tagged "Player" enters this object's trigger volume the transporter sets off, and it
// ignores the player until it is reset. The player rides through a moving zone on it; the
// transporter knows nothing of the rider.
class TransporterQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Members overriding these call the base.
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Back to the start, waiting, the guide shown. Members call the base first.
    virtual void ResetPosition();
    // Sets off (the guide hidden). Members call the base first.
    virtual void Go();
    virtual void Back();

    engine::Ref<engine::GameObject> guide;  // a hint shown while it waits for the player
    bool isMoved = false;                   // has set off

private:
    void SetOff();
};
