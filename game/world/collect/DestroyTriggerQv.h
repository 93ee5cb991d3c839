#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class Template;
}  // namespace engine
class TransformTogglerQv;

// A volume that smashes what is breakable ("Breakable" tag) as it comes in, and opens a part of
// the room with it (a crate dropped into a crusher lifts the gate).
class DestroyTriggerQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Ref<TransformTogglerQv> env;  // may be empty
    std::shared_ptr<engine::Template> destructionEffect;  // pooled
    std::shared_ptr<engine::AudioClip> explosionSound;  // may be empty
};
