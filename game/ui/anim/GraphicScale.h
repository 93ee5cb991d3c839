#pragma once

#include <glm/glm.hpp>

#include "game/ui/anim/BaseGraphicAnim.h"

namespace KeloExtension::Animation {

struct ScaleConfig : GraphicConfigBase {
    glm::vec3 Scale{1};
    void Fields(engine::FieldVisitor& v) {
        GraphicConfigBase::Fields(v);
        v("Scale", Scale);
    }
};

// Scales the element after delayPlay seconds. With mustWait off it reports its end as it starts.
class GraphicScale final : public GraphicAnim<ScaleConfig> {
public:
    GraphicScale() { hiddenConfigs.Scale = glm::vec3(0); }
    void PlayAnimation(GraphicState state, std::function<void()> onComplete) override;

protected:
    void ApplyConfigs(const ScaleConfig& config) override;
};

}  // namespace KeloExtension::Animation
