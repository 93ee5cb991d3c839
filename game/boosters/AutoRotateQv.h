#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

// Turns its object by a rotation vector every second of game time (wheels, fans, rotors).
class AutoRotateQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

    glm::vec3 rotateSpeed{0};  // [degrees/s] local Euler angles per second
};
