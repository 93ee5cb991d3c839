/*
 * Derives random values from four 64-bit words of state: Seed fills them, Next advances them, and
 * the other methods draw through Next. Every draw moves that state on, so adding or reordering
 * draws changes what a given seed yields afterwards.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/Runtime.h"

namespace engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
    // SplitMix advances its argument, so one seed yields four different words and never the
    // all-zero state, from which Next could only return zero.
    for (auto& s : s_) s = SplitMix(seed);
}

uint64_t Random::Next() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

// The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, below 1.
float Random::Value() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
    if (!(max > min)) return min;
    float v = min + (max - min) * Value();
    // Rounding can lift v to max, which the range excludes.
    return v < max ? v : min;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened to 64 bits because a span such as INT_MIN to INT_MAX overflows int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        glm::vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        glm::vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        glm::vec3 p = InsideUnitSphere();
        float len = std::sqrt(glm::dot(p, p));
        if (len > 1e-4f) return p / len;
    }
}

std::optional<size_t> Random::PickIndex(size_t count) {
    if (count == 0) return std::nullopt;
    return static_cast<size_t>(Next() % count);
}

Random& Random::Global() {
    if (Runtime::Exists()) return Runtime::Current().Rng();
    static Random fallback;
    return fallback;
}

}  // namespace engine
