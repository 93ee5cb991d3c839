/*
 * Runs a pane through a cycle of fade, break and restore. Contact from the player starts a fade
 * tween, its completion calls Break, and Break schedules ResetRender. isBroken goes up when the
 * fade starts, not when the pane vanishes, and comes down in ResetRender. A revive enters
 * ResetRender from any stage.
 */
#include "game/world/interact/GlassQv.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/player/PlayerQv.h"
#include "game/world/TrapSfx.h"

void GlassQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("_renderer", _renderer);
    v("brokenGlass", brokenGlass);
    v("timeFade", timeFade);
    v("timeRegen", timeRegen);
    v("breakSound", breakSound);
    v("shaderColorName", shaderColorName);
}

void GlassQv::Awake() {
    if (!_renderer) _renderer = engine::Ref<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>());
    // Each pane fades on its own: it draws with copies of the shared materials.
    if (engine::MeshRenderer* r = _renderer.Get()) {
        // Taken by reference so that each slot is replaced by its clone. This must precede
        // ResetRender, whose alpha write would otherwise land on the shared materials.
        for (auto& m : r->materials) {
            if (m) m = m->Clone();
        }
    }
    ResetRender();
    engine::Ref<GlassQv> self(this);
    revive_ = PlayerQv::OnRevive.Subscribe([self] {
        if (GlassQv* me = self.Get()) me->ResetRender();
    });
}

void GlassQv::OnDestroy() {
    revive_.Reset();
    fadeTween_.Kill();
    regenTween.Kill();
}

void GlassQv::SetAlpha(float alpha) {
    engine::MeshRenderer* r = _renderer.Get();
    if (!r) return;
    for (auto& m : r->materials) {
        if (!m) continue;
        // Alpha() makes the same choice of colour, so the fade starts from the value that is
        // written here.
        engine::Color& c = shaderColorName == "_EmissionColor" ? m->emission : m->color;
        c.a = alpha;
    }
}

float GlassQv::Alpha() const {
    engine::MeshRenderer* r = _renderer.Get();
    engine::Material* m = r ? r->GetMaterial() : nullptr;
    // A pane with nothing to draw counts as opaque.
    if (!m) return 1;
    return shaderColorName == "_EmissionColor" ? m->emission.a : m->color.a;
}

void GlassQv::OnPlayerLanded(PlayerQv& /*player*/) {
    Fade();
}

void GlassQv::OnPlayerStanding(PlayerQv& /*player*/) {
    Fade();
}

void GlassQv::Fade() {
    // Standing can report again and again; without this check each report would start the fade
    // anew.
    if (isBroken) return;
    isBroken = true;
    engine::Ref<GlassQv> self(this);
    // The tween reads its start value through this getter. From alpha 1 with timeFade 0.3, the
    // linear fade is at 0.5 after 0.15 s.
    fadeTween_ = engine::Tweens::To([self] { return self ? self->Alpha() : 0.0f; },
                                    [self](float a) {
                                        if (GlassQv* me = self.Get()) me->SetAlpha(a);
                                    },
                                    0.0f, timeFade)
                     .SetEase(engine::Ease::Linear)
                     .SetLink(*this)
                     .OnComplete([self] {
                         if (GlassQv* me = self.Get()) me->Break();
                     });
}

void GlassQv::Break() {
    fadeTween_.Kill();
    engine::MeshRenderer* r = _renderer.Get();
    glm::vec3 at = GetTransform().Position();
    if (r) r->GetGameObject().SetActive(false);
    TrapSfx::Play(breakSound);
    TrapSfx::Spawn(brokenGlass, at);
    // Leaves a single restore pending, timed from the latest break.
    regenTween.Kill();
    engine::Ref<GlassQv> self(this);
    regenTween = engine::Tweens::DelayedCall(
                     timeRegen,
                     [self] {
                         if (GlassQv* me = self.Get()) me->ResetRender();
                     },
                     true)
                     .SetLink(*this);
}

void GlassQv::ResetRender() {
    // A revive during the fade must not let the finished fade break the restored pane.
    fadeTween_.Kill();
    // Drops a restore still waiting, which could otherwise cut short a fade begun after this
    // reset.
    regenTween.Kill();
    isBroken = false;
    if (engine::MeshRenderer* r = _renderer.Get()) r->GetGameObject().SetActive(true);
    SetAlpha(1);
}
