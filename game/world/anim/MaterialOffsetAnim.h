#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Ref.h"
#include "game/world/anim/LoopingAnim.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace KeloExtension::Animation {

// Scrolls the texture of its renderer's surface (running water, a moving belt): the texture
// offset moves by deltaSpeed texture units per second of game time while it plays. The renderer
// gets its own copy of the material when it first scrolls, so other objects sharing the
// material stay still.
class MaterialOffsetAnim : public LoopingAnim {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void Play() override { isPlaying_ = true; }
    void Stop() override { isPlaying_ = false; }
    bool isPlaying() const { return isPlaying_; }

    glm::vec2 deltaSpeed{0};                   // [texture units/s]
    engine::Ref<engine::MeshRenderer> render;  // on this object

private:
    std::shared_ptr<engine::Material> own_;
    bool isPlaying_ = false;
};

}  // namespace KeloExtension::Animation
