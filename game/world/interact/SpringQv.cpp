/*
 * Launches the player who lands, then plays the pad's bounce and the spring sound, each of the two
 * skipped when what it needs is absent.
 */
#include "game/world/interact/SpringQv.h"

#include "game/app/GameConfigsZ.h"
#include "game/app/GameplayManagerQv.h"
#include "game/player/PlayerQv.h"
#include "game/world/TrapSfx.h"
#include "game/world/interact/SpringAnimation.h"

void SpringQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("force", force);
    v("anim", anim);
}

void SpringQv::Awake() {
    // An anim already set is kept; otherwise the pad's own component is looked up, and the result
    // may be empty.
    if (!anim) anim = engine::Ref<KeloExtension::Animation::SpringAnimation>(
                   GetComponent<KeloExtension::Animation::SpringAnimation>());
}

void SpringQv::OnPlayerLanded(PlayerQv& player) {
    player.SupperJump(force);
    if (auto* a = anim.Get()) a->Play();
    GameplayManagerQv* gameplay = GameplayManagerQv::Ins();
    const GameConfigsZ* configs = gameplay ? gameplay->Configs() : nullptr;
    if (configs) TrapSfx::Play(configs->Audio.Spring);
}
