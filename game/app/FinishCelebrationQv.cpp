/*
 * Bursts the confetti and plays the fanfare on entry, with a real-time pause between celebrations.
 */
#include "game/app/FinishCelebrationQv.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/ui/audio/AudioManager.h"

void FinishCelebrationQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("confetti", confetti);
    v("fanfare", fanfare);
    v("rest", rest);
}

void FinishCelebrationQv::OnPlayerEnter(PlayerQv&) {
    const float now = engine::Time::RealTime();
    // last_ starts far in the past, so the first entry passes. With rest 5, entries at 10, 14 and
    // 15 s celebrate at 10 and 15; the refused one does not prolong the wait.
    if (now - last_ < rest) return;
    last_ = now;
    if (engine::GameObject* c = confetti.Get()) {
        for (auto* particles : c->GetComponentsInChildren<engine::ParticleSystem>()) particles->Play();
    }
    if (auto* audio = KeloExtension::Audio::AudioManager::Ins(); audio && fanfare) audio->PlaySFX(fanfare);
}
