#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

// A component that runs routines. Routines stop when the object is deactivated or destroyed
// (disabling just the component leaves them running).
class Behaviour : public Component {
public:
    // Runs the routine until its first wait. Refused (empty handle, one log line) when the
    // object is not active.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);  // and clears the handle
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;
};

}  // namespace engine
