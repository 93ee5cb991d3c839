/*
 * Rewrites the text from a routine that grows a string by one pattern per step.
 */
#include "game/world/anim/LoadingTextAnim.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace KeloExtension::Animation {

void LoadingTextAnim::Fields(engine::FieldVisitor& v) {
    LoopingAnim::Fields(v);
    v("prefix", prefix);
    v("parttern", parttern);
    v("loop", loop);
    v("time", time);
}

void LoadingTextAnim::Awake() {
    mainText = engine::Ref<engine::Text>(GetComponent<engine::Text>());
}

void LoadingTextAnim::Play() {
    // Ends the earlier routine, or two would write to the same text.
    Stop();
    if (mainText && GetGameObject().ActiveInHierarchy()) IEAnimation = StartRoutine(Animate());
}

void LoadingTextAnim::Stop() {
    StopRoutine(IEAnimation);
}

engine::Routine LoadingTextAnim::Animate() {
    for (;;) {
        std::string text = prefix;
        // Runs loop + 1 steps: 3 at 0.5 s gives four texts in 2 s. Clamping a negative loop to 0
        // keeps one wait in each pass.
        for (int i = 0; i <= std::max(loop, 0); ++i) {
            if (engine::Text* t = mainText.Get()) t->SetText(text);
            text += parttern;
            co_await engine::WaitRealSeconds{time};
        }
    }
}

}  // namespace KeloExtension::Animation
