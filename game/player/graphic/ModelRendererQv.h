#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

// Fades and flickers a character model (the blink after a revive). A fade works on this model's
// own copies of its renderers' materials, made when it starts, so it never shows on another
// character that shares the authored materials; turning opaque again gives the renderers their
// shared materials back (which keeps characters of one skin drawn together).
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
    void UseOwnMaterials();
    template <class Fn>
    void ForEachMaterial(Fn&& fn);

    std::vector<std::vector<std::shared_ptr<engine::Material>>> shared_;  // per renderer, as authored
    bool ownMaterials_ = false;
    engine::RoutineHandle flicker_;
};
