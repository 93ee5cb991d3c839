#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/player/carry/ItemAttachmentQv.h"
#include "game/util/DelayCaller.h"

namespace engine {
class AudioClip;
class Template;
class Transform;
}  // namespace engine

// The rocket launcher: the part of the carried launcher item that fires. A boss asks the player
// to attack it every frame of the fight; the launcher fires a rocket only once each launchDelay
// seconds of game time.
class RocketLauncherQv : public ItemAttachmentQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

    // Fires when the interval has passed since the last rocket; otherwise nothing.
    void Attack(BossQv& boss) override;
    // Fires now: a rocket from the pool at launchPoint, on its way to the boss.
    void Launch(BossQv& boss);

    engine::Ref<engine::Transform> launchPoint;  // where rockets start, and their first heading
    KeloExtension::DelayCaller launchDelayer{1};
    std::shared_ptr<engine::Template> rocket;    // a RocketBulletQv
    std::shared_ptr<engine::AudioClip> launchSound;
};
