#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

// Fades and flickers a character model (the blink after a revive). Works on its own copies of
// the renderers' materials, made when it wakes, so one character's fade never shows on another
// that shares the authored materials.
class ModelRendererQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    // Every material opaque again.
    void OnEnable() override;

    // Blinks for whole(time / timeDo) fades of timeDo seconds each, alternating startAlpha →
    // endAlpha and back, then turns opaque. A new flicker replaces a running one.
    void DoFlicker(float time);
    void StopFlicker();
    void SetAlpha(float alpha);
    void SetOpaque();
    void SetTransparent();

    // Authored.
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;  // all below this object when empty
    float startAlpha = 1;
    float endAlpha = 0.3f;
    float timeDo = 0.25f;  // [s] one fade

private:
    engine::Routine Flicker(int cycles);
    template <class Fn>
    void ForEachMaterial(Fn&& fn);
    engine::RoutineHandle flicker_;
};
