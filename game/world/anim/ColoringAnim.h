#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/world/anim/LoopingAnim.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

namespace KeloExtension::Animation {

// Cycles a sprite's (or, without one, an image's) colour through `colors`, timeDo seconds to
// each, over and over. With neither there is nothing to colour and it stops.
class ColoringAnim : public LoopingAnim {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void Play() override;
    void Stop() override;

    float timeDo = 1;  // [s] per colour
    std::vector<engine::Color> colors;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // on this object
    engine::Ref<engine::Image> image;                    // on this object, used without a sprite

private:
    std::string TweenId() const { return "ColoringAnim" + std::to_string(InstanceId()); }
    engine::Routine Cycle();
};

}  // namespace KeloExtension::Animation
