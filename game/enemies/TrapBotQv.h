#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/bots/BotCQv.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// A chaser that waits at its post with a warning sign over it, runs at the player who walks into
// its area and ends its chase itself: Kill when it reaches the player, ReachPationLimit when its
// patience (TimeExplode) runs out or the player turns invincible. Every replay brings it back to
// its post, waiting (BomberIdleQv ⇄ BomberChaseStateQv).
class TrapBotQv : public BotCQv<TrapBotQv> {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override;

    // When the scene starts: alive, the machine, waiting, and the session's replay notice.
    void Init() override;
    // Back at the post, waiting. A player it noticed before is forgotten: its area tells it
    // again if the player really is inside (the area's collider went off with the bot, so no
    // exit came).
    void Revive();
    // The sign shows exactly when `active` and not hideWarning.
    void ToggleWarning(bool active);
    // The chase reached the player.
    virtual void Kill(PlayerQv& player) = 0;
    // The chase gave up.
    virtual void ReachPationLimit() = 0;

    bool hideWarning = false;
    engine::Ref<engine::Transform> waitPoint;
    engine::Ref<engine::GameObject> Warning;  // optional
    float TimeExplode = 5;                    // [s] how long a chase may last

private:
    engine::Subscription replay_;
};
