#pragma once

#include <glm/glm.hpp>

#include "game/ui/anim/BaseGraphicAnim.h"

namespace KeloExtension::Animation {

struct MoveConfig : GraphicConfigBase {
    glm::vec2 AnchorPosition{0};  // canvas units
    void Fields(engine::FieldVisitor& v) {
        GraphicConfigBase::Fields(v);
        v("AnchorPosition", AnchorPosition);
    }
};
// Moves the element's anchored position after delayPlay seconds.
class GraphicMove final : public GraphicAnim<MoveConfig> {
public:
    void PlayAnimation(GraphicState state, std::function<void()> onComplete) override;

protected:
    void ApplyConfigs(const MoveConfig& config) override;
};

}  // namespace KeloExtension::Animation
