#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class TogglerQv;

// Switches a list of togglers as one (the planks of a bridge, the two wings of a door). Open
// reports done once every member has reported it; an empty group (or one whose members are all
// gone) reports done at once.
class TogglerGroupQv : public engine::Behaviour {
public:
    using Finish = std::function<void()>;

    void Fields(engine::FieldVisitor& v) override;

    // SetState on every member, in list order.
    void SetState(bool state);
    void Open() { Open(nullptr); }
    void Open(Finish finish);

    std::vector<engine::Ref<TogglerQv>> toggles;
};
