#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class RectTransform;
class Sprite;
class Template;
}  // namespace engine

namespace KeloExtension::UI {

// The coin-fly bar: throws a burst of icons from a screen point and collects them into its
// destination (the counter's icon), which pulses at each arrival. Flights run on real time.
// The bar's object needs a RectTransform; the icons become its children.
class GetPointBar final : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    // Throws `quantities` icons from `position` (screen pixels, origin bottom-left). Icon i flies
    // totalTimeRoot + timeIncrease × i seconds in all: a hop of a random share 0.4..0.6 of that,
    // then the move to the destination. `stepFinish` runs at each arrival, `finish` after the last.
    void Get(int quantities, glm::vec2 position, std::function<void()> stepFinish = nullptr,
             std::function<void()> finish = nullptr);

    engine::Ref<engine::RectTransform> destination;
    std::shared_ptr<engine::Sprite> icon;
    float jumpPower = 50;                            // canvas units
    float jumpRange = 100;                           // canvas units
    std::shared_ptr<engine::Template> iconTemplate;  // "Prefabs/JumpIcon" unless authored
    float timeIncrease = 0.15f;
    float totalTimeRoot = 1;
    engine::Sequence iconSeq;

private:
    engine::Routine Fly(int quantities, glm::vec2 position, std::function<void()> stepFinish,
                        std::function<void()> finish);
    void Pulse();
};

}  // namespace KeloExtension::UI
