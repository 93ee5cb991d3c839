#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Color.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// Arithmetic on the value kinds a tween can animate (float, vec2/3/4, quat, Color).
namespace tweenmath {
template <class T>
T Lerp(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
template <>
inline glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
    return glm::slerp(a, b, t);
}
template <>
inline Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
template <class T>
T Add(const T& a, const T& b) {
    return a + b;
}
template <>
inline glm::quat Add(const glm::quat& a, const glm::quat& b) {
    return glm::normalize(a * b);
}
template <>
inline Color Add(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
// The value after `passes` extra whole changes from a to b (incremental loops).
template <class T>
T Repeat(const T& a, const T& b, int passes) {
    return a + (b - a) * static_cast<float>(passes);
}
template <>
inline glm::quat Repeat(const glm::quat& a, const glm::quat& b, int passes) {
    glm::quat delta = b * glm::inverse(a);
    glm::quat r = a;
    for (int i = 0; i < passes; ++i) r = glm::normalize(delta * r);
    return r;
}
template <>
inline Color Repeat(const Color& a, const Color& b, int passes) {
    float p = static_cast<float>(passes);
    return {a.r + (b.r - a.r) * p, a.g + (b.g - a.g) * p, a.b + (b.b - a.b) * p, a.a + (b.a - a.a) * p};
}
// Distance for speed-based tweens: units, degrees for rotations.
inline float Distance(float a, float b) {
    return std::abs(b - a);
}
template <int N>
float Distance(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
    return glm::length(b - a);
}
inline float Distance(const glm::quat& a, const glm::quat& b) {
    float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}
inline float Distance(const Color& a, const Color& b) {
    return glm::length(glm::vec4(b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a));
}
}  // namespace tweenmath

// Animates any value through a getter and a setter (or from a fixed start with no getter).
// The getter is read once, when the tween starts (after its delay).
template <class T>
class ValueTween final : public TweenCore {
public:
    std::function<T()> getter;  // empty: start from `from`
    std::function<void(T)> setter;
    T from{};
    T to{};

    T StartValue() const { return start_; }
    T EndValue() const { return end_; }

protected:
    void Startup() override {
        start_ = getter ? getter() : from;
        end_ = relative ? tweenmath::Add(start_, to) : to;
        if (speedBased) SpeedToDuration(tweenmath::Distance(start_, end_));
    }
    void Apply(float eased, int loop, bool, float) override {
        if (!setter) return;
        if (loopType == LoopType::Incremental && loop > 0) {
            T a = tweenmath::Repeat(start_, end_, loop);
            T b = tweenmath::Repeat(start_, end_, loop + 1);
            setter(tweenmath::Lerp(a, b, eased));
        } else {
            setter(tweenmath::Lerp(start_, end_, eased));
        }
    }

private:
    T start_{};
    T end_{};
};

}  // namespace engine
