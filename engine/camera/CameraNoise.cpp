/*
 * Makes a smooth random rotation out of hashed whole numbers. Advance moves a clock by dt times
 * the frequency, samples one noise curve per axis and scales the results into Euler angles. The
 * same seed and clock value give the same noise.
 */
#include "engine/camera/CameraNoise.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Transform.h"

namespace engine {

namespace {

float Hash(int64_t i, int seed) {
    uint64_t x = static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull +
                 static_cast<uint64_t>(seed) * 0xBF58476D1CE4E5B9ull;
    x ^= x >> 31;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 29;
    return static_cast<float>(x & 0xFFFFFF) / 8388607.5f - 1.0f;  // -1..1
}

// Smooth 1D value noise in -1..1.
float Noise(double t, int seed) {
    double f = std::floor(t);
    float u = static_cast<float>(t - f);
    // This easing is flat at both ends, so the curve has no kink where one hash pair gives way to
    // the next; 0.25 becomes about 0.156.
    u = u * u * (3 - 2 * u);
    int64_t i = static_cast<int64_t>(f);
    return Hash(i, seed) + (Hash(i + 1, seed) - Hash(i, seed)) * u;
}

}  // namespace

void CameraNoise::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("amplitude", amplitude);
    v("frequency", frequency);
    v("amplitudeGain", amplitudeGain);
    v("frequencyGain", frequencyGain);
    v("seed", seed);
}

glm::quat CameraNoise::Advance(float dt) {
    time_ += static_cast<double>(dt) * frequency * frequencyGain;
    if (amplitudeGain == 0) return glm::quat(1, 0, 0, 0);
    // Different offsets and seeds keep the three axes from moving in step.
    glm::vec3 n(Noise(time_, seed), Noise(time_ + 17.3, seed + 1), Noise(time_ + 41.7, seed + 2));
    return Transform::EulerToQuat(n * amplitude * amplitudeGain);
}

}  // namespace engine
