#pragma once

#include "engine/core/Ref.h"
#include "game/player/graphic/CharacterTypes.h"
#include "game/world/InstantTogglerQv.h"

class CharacterAnimatorQv;

// The toggler that switches a character's animation: `state` while open, and while closed the
// state the animator was in when the scene started (which overwrites any authored defaultState).
class AnimToggerQv : public InstantTogglerQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    void SetState(bool isOpen) override;

    engine::Ref<CharacterAnimatorQv> animator;
    AnimationState state = AnimationState::Happy;
    AnimationState defaultState = AnimationState::Locomotion;
};
