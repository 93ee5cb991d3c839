#include "game/app/GameConfigsZ.h"

#include "engine/audio/AudioClip.h"

void GameAudioConfigZ::Fields(engine::FieldVisitor& v) {
    v("Spring", Spring);
    v("Break", Break);
    v("Collect", Collect);
    v("DoorOpen", DoorOpen);
    v("Bonk", Bonk);
    v("ButtonPress", ButtonPress);
}

void GameConfigsZ::Fields(engine::FieldVisitor& v) {
    Asset::Fields(v);
    v("Audio", Audio);
}
