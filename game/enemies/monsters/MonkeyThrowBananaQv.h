#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class AnimationEventTrigger;
class BananaMoveQv;

// The monkey: its own animation sets the pace. At the clip's "StartAction" it shows the banana
// in its hand; at "Action" it lets go: the hand's banana hides and the thrown one flies.
class MonkeyThrowBananaQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    void DisplayBananaHolding();
    void ThrowBanana();

    engine::Ref<engine::GameObject> bananaHolding;  // the banana in the monkey's hand
    engine::Ref<BananaMoveQv> bananaMove;           // the banana that flies
    engine::Ref<AnimationEventTrigger> eventTrigger;

private:
    engine::Subscription action_, startAction_;
};
