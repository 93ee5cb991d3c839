#include "game/world/anim/LoopingAnim.h"

namespace KeloExtension::Animation {

void LoopingAnim::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("autoPlay", autoPlay);
    v("startInEnable", startInEnable);
}

void LoopingAnim::Start() {
    if (autoPlay && !StartInEnable()) Play();
}

void LoopingAnim::OnEnable() {
    if (autoPlay && StartInEnable()) Play();
}

}  // namespace KeloExtension::Animation
