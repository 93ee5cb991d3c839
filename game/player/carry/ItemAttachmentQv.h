#pragma once

#include "engine/core/Behaviour.h"

class BossQv;

// A part of a held item that acts when the player attacks a boss (the rocket launcher's
// launcher...). Sits on the item's object or one of its children; the item lists it.
class ItemAttachmentQv : public engine::Behaviour {
public:
    virtual void Attack(BossQv& boss) = 0;
};
