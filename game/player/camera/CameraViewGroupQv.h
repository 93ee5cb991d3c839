#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class CameraViewPointQv;

// A camera sequence: freezes the player, visits each view point in order, then gives the player back its
// camera (with a blend) and the play screen.
class CameraViewGroupQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;

    // Starts the sequence on this component (refused when its object is inactive).
    engine::RoutineHandle View();
    engine::Routine ViewRoutine();

    std::vector<engine::Ref<CameraViewPointQv>> viewPoints;
};
