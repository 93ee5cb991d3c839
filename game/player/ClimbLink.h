#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

enum class ClimbLinkType { Normal = 0, Lader = 1 };

// Marks a navigation link that bots cross by climbing: a ledge (Normal) or a ladder (Lader).
// ClimbPoint is the top of the climb, facing the wall.
class ClimbLink : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;

    ClimbLinkType ClimbType = ClimbLinkType::Normal;
    engine::Ref<engine::Transform> ClimbPoint;
};

ENGINE_ENUM(ClimbLinkType, {"Normal", 0}, {"Lader", 1});
