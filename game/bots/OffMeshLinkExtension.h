#pragma once

#include "engine/core/Behaviour.h"

namespace OruBot {

// On a link's object: extra height of the bots' jump arc over that link, or, with a ClimbSpeed, a
// climb (a ladder, a ledge wall): straight up the face, then over onto the top.
class OffMeshLinkExtension : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("BonusForce", BonusForce);
        v("ClimbSpeed", ClimbSpeed);
    }

    float BonusForce = 0;  // [m] added to the controller's jumpForce (may be negative for a low hop)
    float ClimbSpeed = 0;  // [m/s] above 0: the link is climbed at this speed, not jumped
};

}  // namespace OruBot
