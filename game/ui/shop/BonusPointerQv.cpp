/*
 * Swings a pointer between two end points with an endless tween and turns its horizontal position
 * into a reward multiplier. StartAnim keeps its tween in doingTween; StopAnim kills it and leaves
 * the pointer in place, so GetMultiplier can be read after the stop.
 */
#include "game/ui/shop/BonusPointerQv.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void MultiplierConfig::Fields(engine::FieldVisitor& v) {
    v("StartValue", StartValue);
    v("EndValue", EndValue);
    v("MultiplierValue", MultiplierValue);
}

void BonusPointerQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("pointer", pointer);
    v("left", left);
    v("right", right);
    v("config", config);
    v("timeDo", timeDo);
}

void BonusPointerQv::OnDestroy() {
    doingTween.Kill();
}

void BonusPointerQv::StartAnim() {
    // Killing first keeps a repeated call from leaving two tweens on one pointer. It also means
    // that a call with a missing reference ends the old swing and starts none.
    doingTween.Kill();
    engine::RectTransform* p = pointer.Get();
    if (!p || !left || !right) return;
    const glm::vec2 from = left->anchoredPosition;
    const glm::vec2 to = right->anchoredPosition;
    p->anchoredPosition = from;
    engine::Ref<engine::RectTransform> ref(p);
    doingTween = engine::Tweens::Value(0, 1, timeDo,
                                       [ref, from, to](float k) {
                                           if (engine::RectTransform* r = ref.Get())
                                               r->anchoredPosition = glm::mix(from, to, k);
                                       })
                     .SetEase(engine::Ease::InOutSine)
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .SetUpdate(true)
                     .SetLink(*this);
}

void BonusPointerQv::StopAnim() {
    doingTween.Kill();
}

int BonusPointerQv::MultiplierAt(const std::vector<MultiplierConfig>& bands, float position) {
    for (const MultiplierConfig& band : bands) {
        // The first match wins: with bands 0..100 for 2 and 100..200 for 3, position 100 gives 2.
        if (band.StartValue <= position && position <= band.EndValue) return band.MultiplierValue;
    }
    return DefaultMultiplier;
}

int BonusPointerQv::GetMultiplier() const {
    const engine::RectTransform* p = pointer.Get();
    return p ? MultiplierAt(config, p->anchoredPosition.x) : DefaultMultiplier;
}
