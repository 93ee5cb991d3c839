#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Fields.h"

namespace engine {

enum class ClipProperty { Position, Rotation, Scale };
// Step holds each key until the next; Linear interpolates; Smooth passes through the keys on a
// Catmull-Rom curve (rotations: eased spherical interpolation).
enum class ClipInterpolation { Step, Linear, Smooth };

// One key: time in seconds; value is a local position, local Euler angles in degrees, or a
// local scale, by the curve's property.
struct ClipKey {
    float time = 0;
    glm::vec3 value{0};
    void Fields(FieldVisitor& v) {
        v("time", time);
        v("value", value);
    }
};

// Key frames of one property of one transform of the rig. `path` names the transform relative
// to the animator's object: "" is the object itself, "Hips/Spine" a path of child names, and a
// bare name matches the first descendant with that name.
struct ClipCurve {
    std::string path;
    ClipProperty property = ClipProperty::Position;
    ClipInterpolation interpolation = ClipInterpolation::Linear;
    std::vector<ClipKey> keys;
    std::vector<glm::quat> rotations;  // keys as quaternions (rotation curves), filled at load
    void Fields(FieldVisitor& v) {
        v("path", path);
        v("property", property);
        v("interpolation", interpolation);
        v("keys", keys);
    }
};

// A named event raised when playback passes `time` seconds (see Animator for the rules).
struct ClipEvent {
    float time = 0;
    std::string name;
    void Fields(FieldVisitor& v) {
        v("time", time);
        v("name", name);
    }
};

// An animation clip asset ("AnimationClip"): key-frame curves on the transforms of a rig and
// named events. `length` defaults to the time of the last key or event.
class AnimationClip final : public Asset {
public:
    float length = 0;  // seconds
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;  // sorted by time at load

    void Fields(FieldVisitor& v) override;
    void OnLoaded() override;  // sorts keys and events, converts rotations, checks times

    float Length() const { return length; }
    // Samples a position or scale curve at `time` seconds (clamped to the keys).
    static glm::vec3 SampleVector(const ClipCurve& curve, float time);
    static glm::quat SampleRotation(const ClipCurve& curve, float time);
};

}  // namespace engine

ENGINE_ENUM(engine::ClipProperty, {"Position", 0}, {"Rotation", 1}, {"Scale", 2});
ENGINE_ENUM(engine::ClipInterpolation, {"Step", 0}, {"Linear", 1}, {"Smooth", 2});
