#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

// One stop of a camera sequence: the camera moves to this point (blending when `smooth`), keeps
// `viewDistance` from it, raises OnView on arrival and stays `viewTime` seconds.
class CameraViewPointQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;

    // The view routine; run it with StartRoutine or await it from another routine.
    engine::Routine View();

    float viewTime = 2;      // seconds of game time at the point
    float viewDistance = 6;  // follow distance [units]
    bool smooth = true;      // blend to the point
    // Raised when the camera has arrived (after the blend when smooth).
    engine::Event<> OnView;
};
