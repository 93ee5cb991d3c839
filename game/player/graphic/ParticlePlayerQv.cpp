/*
 * Starts and stops a particle system through the isPlaying flag, which is kept even when there is
 * no system, so that repeated calls to Play or Stop are ignored in that case too.
 */
#include "game/player/graphic/ParticlePlayerQv.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void ParticlePlayerQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("particle", particle);
}

void ParticlePlayerQv::Awake() {
    if (!particle) particle = GetComponent<engine::ParticleSystem>();
}

void ParticlePlayerQv::Play() {
    engine::ParticleSystem* p = particle.Get();
    // A one-shot effect that ran out by itself may start again.
    if (isPlaying && (!p || p->IsPlaying())) return;
    isPlaying = true;
    if (p) p->Play();
}

void ParticlePlayerQv::Stop() {
    if (!isPlaying) return;
    isPlaying = false;
    if (auto* p = particle.Get()) p->Stop();
}
