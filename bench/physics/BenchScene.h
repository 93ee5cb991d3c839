#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"

namespace physics_bench {

// An axis-aligned or tilted box of the shared scenes (the same list is built in our world and
// in the raw peer world).
struct BoxSpec {
    glm::vec3 center;
    glm::vec3 size;
    float tiltX = 0;  // degrees about X
    bool trigger = false;
};

// A fresh runtime with the engine's modules, reading the shipped project settings.
inline std::unique_ptr<engine::Runtime> MakeRuntime() {
    engine::Resources::SetDefaultRoot(PARKOUR_SOURCE_DIR "/assets");
    auto rt = std::make_unique<engine::Runtime>();
    engine::RegisterEngineModules(*rt);
    return rt;
}

inline engine::GameObject& AddBox(const BoxSpec& b) {
    auto& go = engine::GameObject::Create("Box");
    go.GetTransform().SetEulerAngles({b.tiltX, 0, 0});
    go.GetTransform().SetPosition(b.center);
    auto* box = go.AddComponent<engine::BoxCollider>();
    box->SetSize(b.size);
    box->SetTrigger(b.trigger);
    return go;
}

// Ground plus `clutter` random boxes in a 60 × 60 room, kept off the strip |x| < 4.
inline std::vector<BoxSpec> ClutterRoom(int clutter, int triggers, uint64_t seed) {
    std::vector<BoxSpec> boxes;
    boxes.push_back({{0, -0.5f, 0}, {60, 1, 60}});
    engine::Random rng(seed);
    for (int i = 0; i < clutter + triggers; ++i) {
        float x = rng.Range(4.5f, 29.0f) * (rng.Range(0.0f, 1.0f) < 0.5f ? -1 : 1);
        float z = rng.Range(-29.0f, 29.0f);
        glm::vec3 size(rng.Range(0.3f, 2.0f), rng.Range(0.3f, 3.0f), rng.Range(0.3f, 2.0f));
        boxes.push_back({{x, size.y * 0.5f + rng.Range(0.0f, 2.0f), z}, size, 0, i >= clutter});
    }
    return boxes;
}

}  // namespace physics_bench
