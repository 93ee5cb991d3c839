#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// Flips an object on and off from a screen button. The screen outlives the world this object
// lives in, so the click listener leaves with this object.
class ToggleObjectQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    // Flips objectAffected's active flag.
    void Toggle();

    engine::Ref<engine::Button> activeButton;
    engine::Ref<engine::GameObject> objectAffected;

private:
    engine::Subscription click_;
};
