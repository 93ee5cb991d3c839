#pragma once

#include <glm/glm.hpp>

#include "game/ui/anim/BaseGraphicAnim.h"

namespace engine {
class CanvasGroup;
}

namespace KeloExtension::Animation {

struct FadeConfig : GraphicConfigBase {
    float Alpha = 1;
    void Fields(engine::FieldVisitor& v) {
        GraphicConfigBase::Fields(v);
        v("Alpha", Alpha);
    }
};
// Fades the element's canvas group (added when missing). Starts at once; ignores delayPlay.
class GraphicFade final : public GraphicAnim<FadeConfig> {
public:
    GraphicFade() { hiddenConfigs.Alpha = 0; }
    void PlayAnimation(GraphicState state, std::function<void()> onComplete) override;

protected:
    void ApplyConfigs(const FadeConfig& config) override;

private:
    engine::CanvasGroup& Group();
};

}  // namespace KeloExtension::Animation
