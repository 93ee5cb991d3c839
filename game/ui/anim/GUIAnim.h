#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/anim/BaseGraphicAnim.h"

namespace engine {
class CanvasGroup;
}

namespace KeloExtension::Animation {

// Plays a screen's show and hide animations: every graphic animation on the screen object and
// on its active descendants (with ControlByGUIAnim set), each once, collected when the object is
// created. While a run plays the screen's canvas group takes input only if animatingInteractable.
class GUIAnim final : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    // Animates every element toward `state`; `finish` runs once when the last one ends, or at
    // once when skipping (skip flag set or no animations). A new run abandons the previous one,
    // whose `finish` then never runs.
    void PlayAnim(GraphicState state, std::function<void()> finish);
    // Collects the animations again (after the screen's children changed).
    void CollectAnims();

    bool animatingInteractable = true;
    bool skipOpenAnim = false;
    bool skipCloseAnim = false;
    std::vector<engine::Ref<BaseGraphicAnim>> anims;
    engine::Ref<engine::CanvasGroup> group;

private:
    void SetInput(bool on);
    int pending_ = 0;
    int run_ = 0;  // identifies the current run; completions of older runs are ignored
    bool collected_ = false;
};

}  // namespace KeloExtension::Animation
