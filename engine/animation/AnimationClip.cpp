/*
 * Prepares key-frame curves after loading and evaluates them at a given time. OnLoaded sorts keys
 * and events and builds the quaternion list of each rotation curve; the two samplers depend on
 * that work, since they search the keys by time and read rotations by key index. Sampling changes
 * nothing in the clip, and times outside the keys give the first or last key.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Index of the key at or before `time` and the fraction toward the next one.
size_t Locate(const std::vector<ClipKey>& keys, float time, float& f) {
    f = 0;
    // The fraction stays 0 at or outside the ends. Inside, keys at 0, 1 and 3 with time 2 give
    // index 1 and fraction (2 - 1) / 2 = 0.5.
    if (keys.size() < 2 || time <= keys.front().time) return 0;
    if (time >= keys.back().time) return keys.size() - 1;
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const ClipKey& k) { return t < k.time; });
    size_t i = static_cast<size_t>(it - keys.begin()) - 1;
    float span = keys[i + 1].time - keys[i].time;
    f = span > 0 ? (time - keys[i].time) / span : 1.0f;
    return i;
}

}  // namespace

void AnimationClip::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    v("length", length);
    v("loop", loop);
    v("curves", curves);
    v("events", events);
}

void AnimationClip::OnLoaded() {
    float last = 0;
    for (ClipCurve& c : curves) {
        // A stable sort keeps keys of equal time in authored order, so the later one wins from
        // that time on and makes a jump.
        std::stable_sort(c.keys.begin(), c.keys.end(),
                         [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
        if (c.keys.empty()) Log::Warning(Str(Path(), ": curve '", c.path, "' has no keys"));
        c.rotations.clear();
        if (c.property == ClipProperty::Rotation) {
            for (const ClipKey& k : c.keys) {
                glm::quat q = Transform::EulerToQuat(k.value);
                // q and -q are the same rotation; keeping neighbours in one hemisphere makes the
                // interpolation take the short way round.
                if (!c.rotations.empty() && glm::dot(c.rotations.back(), q) < 0) q = -q;
                c.rotations.push_back(q);
            }
        }
        if (!c.keys.empty()) last = std::max(last, c.keys.back().time);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    for (const ClipEvent& e : events) last = std::max(last, e.time);
    // An explicit length is kept even when keys or events lie beyond it.
    if (length <= 0) length = last;
    for (const ClipEvent& e : events) {
        if (e.time < 0 || e.time > length) {
            Log::Warning(Str(Path(), ": event '", e.name, "' at ", e.time, " s lies outside the clip (0..",
                             length, " s)"));
        }
    }
}

glm::vec3 AnimationClip::SampleVector(const ClipCurve& c, float time) {
    if (c.keys.empty()) return glm::vec3(0);
    float f;
    size_t i = Locate(c.keys, time, f);
    if (i + 1 >= c.keys.size() || c.interpolation == ClipInterpolation::Step) return c.keys[i].value;
    const glm::vec3& p1 = c.keys[i].value;
    const glm::vec3& p2 = c.keys[i + 1].value;
    if (c.interpolation == ClipInterpolation::Linear) return p1 + (p2 - p1) * f;
    // At either end the missing neighbour is replaced by the end key itself, so two keys are
    // enough for a curve.
    const glm::vec3& p0 = c.keys[i == 0 ? 0 : i - 1].value;
    const glm::vec3& p3 = c.keys[std::min(i + 2, c.keys.size() - 1)].value;
    float f2 = f * f, f3 = f2 * f;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * f + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * f2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * f3);
}

glm::quat AnimationClip::SampleRotation(const ClipCurve& c, float time) {
    // A curve whose rotations were never built by OnLoaded gives the identity.
    if (c.rotations.empty()) return glm::quat(1, 0, 0, 0);
    float f;
    size_t i = Locate(c.keys, time, f);
    if (i + 1 >= c.rotations.size() || c.interpolation == ClipInterpolation::Step) return c.rotations[i];
    // Eases in and out of each key: 0.25 becomes 0.0625 * 2.5 = 0.156.
    if (c.interpolation == ClipInterpolation::Smooth) f = f * f * (3 - 2 * f);
    return glm::normalize(glm::slerp(c.rotations[i], c.rotations[i + 1], f));
}

}  // namespace engine
