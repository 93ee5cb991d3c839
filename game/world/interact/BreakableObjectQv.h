#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class Template;
class Transform;
}  // namespace engine

// Something that can be smashed (by a monster, by a falling weight): Break() with its effect and
// sound, SetBreak() silently (a restored state).
class BreakableObjectQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;

    void Break();
    void SetBreak();

    std::shared_ptr<engine::Template> effect;  // pooled, spawned at effectPoint
    std::shared_ptr<engine::AudioClip> breakSound;
    engine::Ref<engine::Transform> effectPoint;  // the object's own position when empty
};
