#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/world/anim/LoopingAnim.h"

namespace engine {
class Text;
}

namespace KeloExtension::Animation {

// Animates a waiting text: prefix, then prefix followed by one, two ... `loop` patterns, every
// `time` seconds of real time, over and over ("Loading", "Loading.", "Loading..", "Loading...").
// Stop keeps the text as it is.
class LoadingTextAnim : public LoopingAnim {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Play() override;
    void Stop() override;

    engine::Ref<engine::Text> mainText;  // the text on this object
    std::string prefix = "Loading";
    std::string parttern = ".";
    int loop = 3;
    float time = 0.5f;  // [s]

private:
    engine::Routine Animate();
    engine::RoutineHandle IEAnimation;
};

}  // namespace KeloExtension::Animation
