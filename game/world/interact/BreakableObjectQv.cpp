/*
 * Hides a smashed object by deactivating it, with an effect and a sound in Break or silently in
 * SetBreak; no separate flag is kept, so the object's active state is the whole record.
 */
#include "game/world/interact/BreakableObjectQv.h"
#include "game/world/TrapSfx.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

void BreakableObjectQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("effect", effect);
    v("breakSound", breakSound);
    v("effectPoint", effectPoint);
}

void BreakableObjectQv::Break() {
    glm::vec3 at = effectPoint ? effectPoint->Position() : GetTransform().Position();
    GetGameObject().SetActive(false);
    TrapSfx::Spawn(effect, at);
    TrapSfx::Play(breakSound);
}

void BreakableObjectQv::SetBreak() {
    GetGameObject().SetActive(false);
}
