#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Transform;
}

namespace KeloExtension::Animation {

// A springy bounce of a transform's scale: from startScale up to upScale in 0.1 s, back to
// originalScale in 0.2 s, in-out sine, in real time. A new play completes the running one first.
// Bounces `target`, or its own object when that is empty.
class SpringAnimation : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnDisable() override;
    void OnDestroy() override;

    void Play();

    engine::Ref<engine::Transform> target;
    glm::vec3 startScale{1};
    glm::vec3 upScale{1.2f};
    glm::vec3 originalScale{1};

private:
    engine::Sequence seq_;
};

}  // namespace KeloExtension::Animation
