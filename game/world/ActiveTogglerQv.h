#pragma once

#include "game/world/InstantTogglerQv.h"

// The toggler that shows or hides its own object: with activeOnOpen false the object is shown
// while open and hidden while closed; with true the other way round. Switches are instant and
// report done at once.
class ActiveTogglerQv : public InstantTogglerQv {
public:
    void Fields(engine::FieldVisitor& v) override;

    void SetState(bool isOpen) override;

    bool activeOnOpen = false;
};
