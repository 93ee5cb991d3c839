#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

// A two-state part of a room (open / closed) that switching objects drive without knowing what
// it is: ground that drops away, a wall that vanishes, a lid that swings up.
class TogglerQv : public engine::Behaviour {
public:
    using Finish = std::function<void()>;

    // Jumps to the state at once: no animation, no callback. Used to restore a state.
    virtual void SetState(bool isOpen) = 0;
    // The live switch; `finish` (may be empty) when the member says it is done.
    virtual void Open(Finish finish) = 0;
    virtual void Close(Finish finish) = 0;
};
