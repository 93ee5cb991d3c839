/*
 * Turns a probability into a yes or no by comparing one draw from a generator with the clamped
 * chance.
 */
#include "game/util/RandomExtension.h"

#include <algorithm>

namespace KeloExtension {

bool RandomExtension::Bool(float ratio) {
    return Bool(ratio, engine::Random::Global());
}

bool RandomExtension::Bool(float ratio, engine::Random& random) {
    float chance = std::clamp(ratio, 0.0001f, 1.0f);
    return random.Value() < chance;
}

}  // namespace KeloExtension
