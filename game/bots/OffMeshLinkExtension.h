#pragma once

#include "engine/core/Behaviour.h"

namespace OruBot {

// On a link's object: extra height of the bots' jump arc over that link.
class OffMeshLinkExtension : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("BonusForce", BonusForce);
    }

    float BonusForce = 0;  // [m] added to the controller's jumpForce (may be negative for a low hop)
};

}  // namespace OruBot
