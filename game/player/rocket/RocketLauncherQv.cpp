/*
 * Turns attack requests against a boss into pooled rockets: Attack passes a request on only when
 * launchDelayer lets it through, while a direct call to Launch skips that delay.
 */
#include "game/player/rocket/RocketLauncherQv.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/player/rocket/RocketBulletQv.h"
#include "game/util/PoolObjects.h"
#include "game/world/TrapSfx.h"

void RocketLauncherQv::Fields(engine::FieldVisitor& v) {
    ItemAttachmentQv::Fields(v);
    v("launchPoint", launchPoint);
    v("launchDelay", launchDelayer.timeDelay);
    v("rocket", rocket);
    v("launchSound", launchSound);
}

void RocketLauncherQv::Update() {
    // Developer key: rapid fire.
    if (engine::Input::GetKeyDown(engine::Key::R)) launchDelayer.SetTimeDelay(0.2f);
}

void RocketLauncherQv::Attack(BossQv& boss) {
    if (launchDelayer.Call()) Launch(boss);
}

void RocketLauncherQv::Launch(BossQv& boss) {
    // Without a launchPoint, the launcher's own transform supplies the spawn position and is
    // handed to the bullet.
    const engine::Transform* from = launchPoint ? launchPoint.Get() : &GetTransform();
    auto* pools = KeloExtension::PoolObjects::Ins();
    RocketBulletQv* bullet = pools ? pools->Spawn<RocketBulletQv>(rocket, from->Position()) : nullptr;
    // No pool or no spawned bullet ends the shot here, so the sound plays only with a launched
    // rocket.
    if (!bullet) return;
    bullet->Launch(boss, *from);
    TrapSfx::Play(launchSound);
}
