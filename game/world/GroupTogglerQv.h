#pragma once

#include "engine/core/Ref.h"
#include "game/world/InstantTogglerQv.h"

namespace engine {
class GameObject;
}

// The toggler that swaps two sets of objects: onGroup shown exactly while open, offGroup exactly
// while closed (a wall that gives way to a gap, a dark lamp that lights). Either may be absent.
class GroupTogglerQv : public InstantTogglerQv {
public:
    void Fields(engine::FieldVisitor& v) override;

    void SetState(bool isOpen) override;

    engine::Ref<engine::GameObject> onGroup;
    engine::Ref<engine::GameObject> offGroup;
};
