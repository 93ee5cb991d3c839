/*
 * Bursts a fence when a collider on an object tagged Car enters, then schedules one restart of the
 * game. The broken_ flag is set once and not cleared here, so later entries do nothing.
 */
#include "game/world/interact/DoorTriggerQv.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/app/GameplayManagerQv.h"
#include "game/util/GameAnalytics.h"

void DoorTriggerQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("Fences", Fences);
    v("FenceCollider", FenceCollider);
}

void DoorTriggerQv::OnDestroy() {
    restart_.Kill();
}

void DoorTriggerQv::OnTriggerEnter(engine::Collider& other) {
    if (broken_ || !other.GetGameObject().CompareTag("Car")) return;
    broken_ = true;
    for (auto& plank : Fences) {
        engine::Rigidbody* body = plank.Get();
        if (!body) continue;
        // A kinematic body ignores forces, so this has to come before the impulse.
        body->SetKinematic(false);
        body->AddForce(glm::vec3(0, 15, 0), engine::ForceMode::Impulse);
    }
    if (engine::BoxCollider* c = FenceCollider.Get()) c->SetEnabled(false);
    // The final true makes the delay run in real time. The session is looked up when the call
    // fires, and without one only the event is logged.
    restart_ = engine::Tweens::DelayedCall(
                   3.5f,
                   [] {
                       GameAnalytics::LogEvent("Check_End_Gate");
                       if (auto* session = GameplayManagerQv::Ins()) session->RestartGame();
                   },
                   true)
                   .SetLink(*this);
}
