#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

// A background that scrolls down its own height every timeMove seconds of real time, for ever
// (a backdrop tiled twice its height reads as an endless scroll).
class BGLoop : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    float timeMove = 10;  // [s] per height

private:
    engine::Tween scroll_;
};
