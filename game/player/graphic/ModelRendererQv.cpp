/*
 * Swaps a model's renderers between their shared materials and private clones, and runs a timed
 * alpha flicker on the clones. Awake records the shared lists, UseOwnMaterials replaces them with
 * clones once per fade, and SetOpaque puts them back. ownMaterials_ tells which set is in place,
 * so repeated SetAlpha calls in one fade reuse the same clones. DoFlicker prepares the materials
 * and starts the Flicker routine, which ends through SetOpaque.
 */
#include "game/player/graphic/ModelRendererQv.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/graphic/MaterialExtension.h"

void ModelRendererQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("renderers", renderers);
    v("startAlpha", startAlpha);
    v("endAlpha", endAlpha);
    v("timeDo", timeDo);
}

void ModelRendererQv::Awake() {
    if (renderers.empty()) {
        for (auto* r : GetGameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
            renderers.emplace_back(r);
    }
    for (auto& ref : renderers) {
        engine::MeshRenderer* r = ref.Get();
        if (r && r->materials.empty()) r->materials.push_back(engine::Material::Default());
        // One entry is added even for a missing renderer, so that shared_ and renderers keep
        // matching indices.
        shared_.push_back(r ? r->materials : std::vector<std::shared_ptr<engine::Material>>{});
    }
}

void ModelRendererQv::OnEnable() {
    SetOpaque();
}

void ModelRendererQv::UseOwnMaterials() {
    if (ownMaterials_) return;
    ownMaterials_ = true;
    for (size_t i = 0; i < renderers.size() && i < shared_.size(); ++i) {
        engine::MeshRenderer* r = renderers[i].Get();
        if (!r) continue;
        r->materials.clear();
        // Cloned from the recorded list; a null material keeps its place, so the positions of the
        // others do not shift.
        for (const auto& m : shared_[i]) r->materials.push_back(m ? m->Clone() : nullptr);
    }
}

template <class Fn>
void ModelRendererQv::ForEachMaterial(Fn&& fn) {
    for (auto& ref : renderers) {
        engine::MeshRenderer* r = ref.Get();
        if (!r) continue;
        for (auto& m : r->materials) {
            if (m) fn(*m);
        }
    }
}

void ModelRendererQv::SetAlpha(float alpha) {
    UseOwnMaterials();
    ForEachMaterial([alpha](engine::Material& m) { MaterialExtension::SetAlpha(m, alpha); });
}

void ModelRendererQv::SetOpaque() {
    if (!ownMaterials_) return;  // the shared materials are authored opaque
    ownMaterials_ = false;
    for (size_t i = 0; i < renderers.size() && i < shared_.size(); ++i) {
        if (engine::MeshRenderer* r = renderers[i].Get()) r->materials = shared_[i];
    }
}

void ModelRendererQv::SetTransparent() {
    UseOwnMaterials();
    ForEachMaterial([](engine::Material& m) { MaterialExtension::SetTransparent(m); });
}

void ModelRendererQv::StopFlicker() {
    if (flicker_) {
        StopRoutine(flicker_);
        SetOpaque();
    }
}

void ModelRendererQv::DoFlicker(float time) {
    StopAllRoutines();
    flicker_ = {};
    // Only whole fades are run: time 1.1 with timeDo 0.25 gives 4.4, so 4 cycles lasting about 1
    // s. A timeDo of 0 or less gives no cycles, which also avoids the division by it.
    const int cycles = timeDo > 0 ? static_cast<int>(std::floor(time / timeDo)) : 0;
    engine::Log::Debug(engine::Str("Do flicker in ", timeDo * static_cast<float>(cycles), "s"));
    // Leaving before SetTransparent means that no clones are made without a routine to hand the
    // shared materials back.
    if (!GetGameObject().ActiveInHierarchy()) return;
    SetTransparent();
    flicker_ = StartRoutine(Flicker(cycles));
}

engine::Routine ModelRendererQv::Flicker(int cycles) {
    for (int i = 0; i < cycles; ++i) {
        // Even cycles fade from startAlpha to endAlpha, odd ones back. An odd count therefore ends
        // at endAlpha, and SetOpaque then jumps to the shared look.
        const float from = i % 2 == 0 ? startAlpha : endAlpha;
        const float to = i % 2 == 0 ? endAlpha : startAlpha;
        float elapsed = 0;
        SetAlpha(from);
        while (elapsed < timeDo) {
            co_await engine::NextFrame{};
            elapsed += engine::Time::DeltaTime();
            // Fading from 1 to 0.3 over 0.25 s, an elapsed 0.1 s gives 0.4 of the way, alpha 0.72.
            // The clamp stops the last frame from passing the end value.
            SetAlpha(glm::mix(from, to, std::clamp(elapsed / timeDo, 0.0f, 1.0f)));
        }
    }
    SetOpaque();
    flicker_ = {};
}
