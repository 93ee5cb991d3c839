#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine {

// A small, fast, seedable generator (xoshiro256**) whose sequence is the same on every platform,
// so a run with a given --seed replays exactly. The runtime owns one (Runtime::Rng()); the static
// helpers below use it.
class Random {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
    void Seed(uint64_t seed);

    uint64_t Next();
    float Value();                        // [0, 1)
    float Range(float min, float max);    // [min, max)  (min when max <= min)
    int Range(int min, int maxExclusive);  // [min, maxExclusive)  (min when empty)
    glm::vec3 InsideUnitSphere();
    glm::vec2 InsideUnitCircle();
    glm::vec3 OnUnitSphere();

    // Index of a uniformly chosen element of a list of `count`; nothing when empty.
    std::optional<size_t> PickIndex(size_t count);

    // The runtime's generator (or a process-wide one when no runtime exists).
    static Random& Global();

private:
    uint64_t s_[4];
};

}  // namespace engine
