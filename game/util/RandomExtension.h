#pragma once

#include "engine/core/Random.h"

namespace KeloExtension {

class RandomExtension {
public:
    // A chance: true with probability `ratio`, clamped to [0.0001, 1] (so 0 still wins once in
    // ten thousand). Uses the runtime's generator unless one is given.
    static bool Bool(float ratio);
    static bool Bool(float ratio, engine::Random& random);
};

}  // namespace KeloExtension
