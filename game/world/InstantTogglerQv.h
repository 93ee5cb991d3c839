#pragma once

#include "game/world/TogglerQv.h"

// A toggler whose switch is instant: Open and Close are SetState(true / false), then the
// report that the switch is done, at once.
class InstantTogglerQv : public TogglerQv {
public:
    void Open(Finish finish) override {
        SetState(true);
        if (finish) finish();
    }
    void Close(Finish finish) override {
        SetState(false);
        if (finish) finish();
    }
};
