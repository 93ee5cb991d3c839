/*
 * Loads the character's sound lists and picks a random clip from a given one.
 */
#include "game/player/CharacterSoundConfigZ.h"

#include "engine/audio/AudioClip.h"
#include "game/util/ListExtension.h"

void CharacterSoundConfigZ::Fields(engine::FieldVisitor& v) {
    Asset::Fields(v);
    v("footStepRunSounds", footStepRunSounds);
    v("jumpSounds", jumpSounds);
    v("actionSounds", actionSounds);
    v("landingSounds", landingSounds);
    v("hardLandingSounds", hardLandingSounds);
    v("climbSounds", climbSounds);
    v("Collect", Collect);
}

std::shared_ptr<engine::AudioClip> CharacterSoundConfigZ::Random(const Clips& clips) {
    // An empty list yields no element, which becomes nullptr; callers must accept that.
    return KeloExtension::RandomElement(clips).value_or(nullptr);
}
