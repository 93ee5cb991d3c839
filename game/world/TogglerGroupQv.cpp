/*
 * Fans a switch out to a list of togglers, skipping empty references, and merges their completion
 * reports into one.
 */
#include "game/world/TogglerGroupQv.h"

#include <memory>

#include "game/world/TogglerQv.h"

void TogglerGroupQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("toggles", toggles);
}

void TogglerGroupQv::SetState(bool state) {
    for (auto& toggle : toggles) {
        if (TogglerQv* t = toggle.Get()) t->SetState(state);
    }
}

void TogglerGroupQv::Open(Finish finish) {
    std::vector<TogglerQv*> members;
    for (auto& toggle : toggles) {
        if (TogglerQv* t = toggle.Get()) members.push_back(t);
    }
    if (members.empty()) {
        if (finish) finish();
        return;
    }
    // Shared by the members' reports; the last one to arrive reports the group's.
    struct Count {
        size_t done = 0, needed = 0;
        Finish finish;
    };
    // The needed number is fixed before the first member opens, since a member may report from
    // inside its own Open: with three members, an instant first one makes 1 of 3, not a finished
    // group.
    auto count = std::make_shared<Count>(Count{0, members.size(), std::move(finish)});
    for (TogglerQv* t : members) {
        t->Open([count] {
            if (++count->done == count->needed && count->finish) count->finish();
        });
    }
}
