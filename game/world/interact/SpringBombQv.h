#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "game/world/interact/SpringQv.h"

namespace engine {
class Template;
}

// A spring that goes off as it throws the player: it is gone after one launch and back when the
// player revives.
class SpringBombQv : public SpringQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void OnPlayerLanded(PlayerQv& player) override;

    std::shared_ptr<engine::Template> explosionTemplate;  // pooled

private:
    engine::Subscription revive_;
};
