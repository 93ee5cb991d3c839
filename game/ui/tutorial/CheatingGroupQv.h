#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Selectable;
}

// The tester's panel: shown only in the ad manager's development mode; its map button opens the
// room map.
class CheatingGroupQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    engine::Ref<engine::Selectable> mapButton;

private:
    engine::Subscription click_;
};
