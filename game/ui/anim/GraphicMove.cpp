/*
 * Slides an element between two anchored positions, one for each state.
 */
#include "game/ui/anim/GraphicMove.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace KeloExtension::Animation {

void GraphicMove::ApplyConfigs(const MoveConfig& config) {
    if (auto* r = GetComponent<engine::RectTransform>()) r->anchoredPosition = config.AnchorPosition;
}

void GraphicMove::PlayAnimation(GraphicState state, std::function<void()> onComplete) {
    KillAnimation();
    // Applied before the delay, so the element waits at its start position until delayPlay has
    // passed.
    ApplyConfigs(ConfigOf(Opposite(state)));
    const MoveConfig& to = ConfigOf(state);
    auto* r = GetComponent<engine::RectTransform>();
    if (!r) {
        // Without a rectangle there is nothing to move, yet the end is still reported, or
        // GUIAnim's count would never reach zero.
        if (onComplete) onComplete();
        return;
    }
    running_ =
        engine::Tweens::To([r] { return r->anchoredPosition; }, [r](glm::vec2 p) { r->anchoredPosition = p; },
                           to.AnchorPosition, to.TimeDo);
    FinishTween(running_, to, delayPlay, std::move(onComplete));
}

}  // namespace KeloExtension::Animation
