/*
 * Samples the keyboard on the first query of a frame and serves that one snapshot to every later
 * query in the same frame.
 */
#include "game/bots/BotDevKeys.h"

#include <cstdint>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace {

struct Keys {
    const engine::Runtime* runtime = nullptr;
    int64_t frame = -1;
    bool boost = false, fail = false;
};

const Keys& Read() {
    static Keys keys;
    const engine::Runtime* runtime = &engine::Runtime::Current();
    const int64_t frame = engine::Time::FrameCount();
    // The runtime is compared too, since a new one can reach a frame number already cached.
    if (keys.runtime != runtime || keys.frame != frame) {
        using engine::Input;
        using engine::Key;
        keys.runtime = runtime;
        keys.frame = frame;
        keys.boost = Input::GetKeyDown(Key::T);
        // T may have gone down earlier; only 1 must go down in this very frame.
        keys.fail = Input::GetKey(Key::T) && Input::GetKeyDown(Key::Alpha1);
    }
    return keys;
}

}  // namespace

bool BotDevKeys::BoostPressed() {
    return Read().boost;
}

bool BotDevKeys::FailPressed() {
    return Read().fail;
}
