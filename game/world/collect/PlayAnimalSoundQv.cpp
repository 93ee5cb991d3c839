/*
 * Plays a sound each time a collider tagged as the player enters the volume; other colliders are
 * ignored, and nothing limits repeats.
 */
#include "game/world/collect/PlayAnimalSoundQv.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/trigger/TagNamesQv.h"
#include "game/world/TrapSfx.h"

void PlayAnimalSoundQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("sound", sound);
}

void PlayAnimalSoundQv::OnTriggerEnter(engine::Collider& other) {
    if (other.GetGameObject().CompareTag(TagNamesQv::Player)) TrapSfx::Play(sound);
}
