/*
 * Reacts to tagged objects entering its volume: it opens the linked part, breaks or hides the
 * object, then plays the effect and sound.
 */
#include "game/world/collect/DestroyTriggerQv.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/world/TransformTogglerQv.h"
#include "game/world/TrapSfx.h"
#include "game/world/interact/BreakableObjectQv.h"

void DestroyTriggerQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("env", env);
    v("destructionEffect", destructionEffect);
    v("explosionSound", explosionSound);
}

void DestroyTriggerQv::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& thing = other.GetGameObject();
    if (!thing.CompareTag("Breakable")) return;
    if (TransformTogglerQv* e = env.Get()) e->Open(nullptr);
    // Read before the object is broken or hidden, so the effect appears where it came in, whatever
    // the breaking does to it.
    glm::vec3 at = thing.GetTransform().Position();
    // A breakable object breaks its own way (its pieces and sound); anything else just goes.
    if (auto* breakable = thing.GetComponent<BreakableObjectQv>()) {
        breakable->SetBreak();
    } else {
        thing.SetActive(false);
    }
    TrapSfx::Spawn(destructionEffect, at);
    TrapSfx::Play(explosionSound);
}
