/*
 * Maps the open state to playing the spin and the closed state to stopping it, keeping no state
 * itself.
 */
#include "game/world/TogglerAnimQv.h"

#include "game/world/anim/SpinningAnim.h"

void TogglerAnimQv::Fields(engine::FieldVisitor& v) {
    InstantTogglerQv::Fields(v);
    v("spinningAnim", spinningAnim);
}

void TogglerAnimQv::SetState(bool isOpen) {
    KeloExtension::Animation::SpinningAnim* spin = spinningAnim.Get();
    if (!spin) return;
    if (isOpen)
        spin->Play();
    else
        spin->Stop();
}
