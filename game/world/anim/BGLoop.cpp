/*
 * Runs one endless linear tween on the object's anchored position, set up in Start and killed on
 * destruction.
 */
#include "game/world/anim/BGLoop.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void BGLoop::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("timeMove", timeMove);
}

void BGLoop::Start() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    engine::Ref<engine::RectTransform> ref(rect);
    // Read once, so a later resize does not change the distance. From y = 0, a height of 1000 and
    // timeMove 10 give 100 units a second.
    float height = rect->Size().y;
    scroll_ = engine::Tweens::To([ref] { return ref ? ref->anchoredPosition : glm::vec2(0); },
                                 [ref](glm::vec2 p) {
                                     if (ref) ref->anchoredPosition = p;
                                 },
                                 glm::vec2(0, -height), timeMove)
                  .SetEase(engine::Ease::Linear)
                  .SetLoops(-1, engine::LoopType::Restart)
                  .SetUpdate(true)
                  .SetLink(*this);
}

void BGLoop::OnDestroy() {
    scroll_.Kill();
}
