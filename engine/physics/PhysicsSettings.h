#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

// A pair of layers that do not collide with each other (names from ProjectSettings/Tags.json).
struct LayerPair {
    std::string a;
    std::string b;
    void Fields(FieldVisitor& v) {
        v("a", a);
        v("b", b);
    }
};

// World-wide physics tuning, authored in ProjectSettings/Physics.json.
class PhysicsSettings final : public Asset {
public:
    glm::vec3 gravity{0, -9.81f, 0};          // [units/s²]
    bool queriesHitTriggers = true;           // what QueryTriggers::UseGlobal means
    std::vector<LayerPair> ignoreCollisions;  // the layer collision matrix, as the pairs that are off

    void Fields(FieldVisitor& v) override {
        v("gravity", gravity);
        v("queriesHitTriggers", queriesHitTriggers);
        v("ignoreCollisions", ignoreCollisions);
    }
};

}  // namespace engine
