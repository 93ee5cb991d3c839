/*
 * Maps open and closed to two animation states. Start captures the closed one from the animator,
 * so an earlier SetState(false) uses the authored value; without an animator nothing happens.
 */
#include "game/world/AnimToggerQv.h"

#include "game/player/graphic/CharacterAnimatorQv.h"

void AnimToggerQv::Fields(engine::FieldVisitor& v) {
    InstantTogglerQv::Fields(v);
    v("animator", animator);
    v("state", state);
    v("defaultState", defaultState);
}

void AnimToggerQv::Start() {
    if (CharacterAnimatorQv* a = animator.Get()) defaultState = a->CurrentState;
}

void AnimToggerQv::SetState(bool isOpen) {
    if (CharacterAnimatorQv* a = animator.Get()) a->ChangeState(isOpen ? state : defaultState);
}
