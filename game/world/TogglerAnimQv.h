#pragma once

#include "engine/core/Ref.h"
#include "game/world/InstantTogglerQv.h"

namespace KeloExtension::Animation {
class SpinningAnim;
}

// The toggler that starts a spin when open and stops it (back to its rest rotation) when closed:
// a fan, a turning wheel. Starting or stopping is the whole switch, so both report done at once;
// a chest or a group waiting on a member like this one is not held up. Without a spin it does
// nothing.
class TogglerAnimQv : public InstantTogglerQv {
public:
    void Fields(engine::FieldVisitor& v) override;

    void SetState(bool isOpen) override;

    engine::Ref<KeloExtension::Animation::SpinningAnim> spinningAnim;
};
