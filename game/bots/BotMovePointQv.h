#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

// Level-design marker: a box of `Size` where an enemy bot may walk, drawn only by editing tools.
// Nothing reads it at run time.
class BotMovePointQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("Size", Size);
    }

    glm::vec3 Size{1, 1, 1};  // [m]
};
