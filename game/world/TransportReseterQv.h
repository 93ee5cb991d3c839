#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}
class TransporterQv;

// A trigger volume that sends a transporter back to its start when a collider tagged "Player"
// walks in (the way back to a lift that has gone up).
class TransportReseterQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Ref<TransporterQv> transporter;
};
