#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "game/ui/audio/AudioManager.h"
#include "game/util/PoolObjects.h"

namespace engine {
class AudioClip;
}

// The two side effects every trap shares: a sound effect through the audio manager and a pooled
// effect spawned at a point (its particle systems restarted, since a reused instance does not
// wake again). Both are skipped when the clip or template is empty, or when the service is not
// there (a bare test world).
struct TrapSfx {
    static void Play(const std::shared_ptr<engine::AudioClip>& clip) {
        if (!clip) return;
        if (auto* audio = KeloExtension::Audio::AudioManager::Ins()) audio->PlaySFX(clip);
    }
    static engine::GameObject* Spawn(const std::shared_ptr<engine::Template>& tpl, const glm::vec3& at) {
        if (!tpl) return nullptr;
        auto* pools = KeloExtension::PoolObjects::Ins();
        engine::GameObject* go = pools ? pools->Spawn<engine::GameObject>(tpl, at) : nullptr;
        if (go) {
            for (auto* particles : go->GetComponentsInChildren<engine::ParticleSystem>()) particles->Play();
        }
        return go;
    }
};
