#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/enemies/PoliceBotQv.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class BossDataZ;
class CameraViewGroupQv;
class ItemDataZ;
class TogglerGroupQv;

// A boss: a guard with hit points. It waits at its post, and once ready (its face-view scene has
// played) it chases the player inside its area and catches them like any guard. While the player
// carries the boss's weapon item in the area, the player fires at it every frame the fight runs
// (the weapon limits the rate); each hit takes one hit point. At zero it falls: the defeat is
// saved, one weapon item is used up, the death camera plays, the fight's trigger goes and the
// way on opens (its door group is open exactly when the boss starts defeated).
//
// A defeated boss stays down: after a replay or the next scene start it has no hit points, is
// not alive, is never fired at and can never fall again.
class BossQv : public PoliceBotQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // The guard's set-up, then full hit points (or none when defeated), the door set to the
    // defeat, and a defeated boss down in its dead pose with its fight trigger gone.
    void Init() override;
    // The guard's notice of the player and look, then the fire request, then the developer key.
    void Calculating() override;
    // The face-view scene is over: the boss may chase; an undefeated boss starts the fight.
    void Ready() override;
    // Full hit points and alive, unless defeated (then none, and down).
    void InitState();
    // Asks the player to fire while the fight runs and the weapon can be held.
    void PlayerAttack();
    // One hit point less (from the player's rockets); Die() at zero.
    void TakeDamage();
    void Die();
    // The session's replay (beside the guard's own): the fight starts over (full hit points, the
    // bar closed) unless won.
    void OnReplay();

    bool IsDefeated() const;
    int CurrentHP() const { return currentHP; }
    void SetCurrentHP(int value);

    int totalHP = 3;
    std::string nameBoss;
    std::shared_ptr<ItemDataZ> requireItem;  // the weapon the player must hold
    std::shared_ptr<BossDataZ> data;
    engine::Ref<TogglerGroupQv> door;
    engine::Ref<CameraViewGroupQv> dieViewGroup;
    engine::Ref<engine::GameObject> startTrigger;
    engine::Ref<engine::Transform> AttackPoint;  // where the player's rockets aim and hit
    int currentHP = 0;

    static inline engine::Event<const std::string&> OnStartAttack;  // the boss's name
    static inline engine::Event<> OnEndAttack;
    static inline engine::Event<int, int> OnUpdateHP;  // current, total

private:
    int TotalHP() const { return totalHP > 0 ? totalHP : 1; }
    void CheckKeyboardShortcuts();

    bool fallen_ = false;  // fell in this play (also when no record saves it)
    engine::Subscription bossReplay_;
};
