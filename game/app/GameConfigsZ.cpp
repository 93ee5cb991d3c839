/*
 * Names the configuration's fields for a field visitor, in two levels: GameConfigsZ lists its
 * audio and view blocks, and each block lists its own fields without a base class to call first.
 */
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

void ViewConfigs::Fields(engine::FieldVisitor& v) {
    v("PlayerRadius", PlayerRadius);
    v("CameraDistance", CameraDistance);
    v("CFTLocalPosition", CFTLocalPosition);
    v("GraphicLocalPosition", GraphicLocalPosition);
}

void GameConfigsZ::Fields(engine::FieldVisitor& v) {
    Asset::Fields(v);
    v("Audio", Audio);
    v("TPSConfigs", TPSConfigs);
    v("FPSConfigs", FPSConfigs);
}
