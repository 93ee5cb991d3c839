#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Transform;

// How a rotation tween reaches its Euler target:
//  Shortest     - spherical path to the target orientation (never more than 180 degrees);
//  FullTurns    - the Euler angles themselves are interpolated, so 0 -> 360 makes a whole turn;
//  LocalAxisAdd - the angles are an amount to turn about the local axes (always relative).
enum class RotateMode { Shortest, FullTurns, LocalAxisAdd };

// Rotation of a transform (world or local).
class RotateTween final : public TweenCore {
public:
    RotateTween(Transform& transform, bool local);
    RotateMode mode = RotateMode::Shortest;
    glm::vec3 euler{0};  // target (or amount) in degrees; unused when useQuat
    glm::quat quatTarget{1, 0, 0, 0};
    bool useQuat = false;

protected:
    void Startup() override;
    void Apply(float eased, int loop, bool backward, float rawT) override;

private:
    glm::quat Get() const;
    void Set(const glm::quat& q);
    Transform* transform_;
    bool local_;
    glm::quat startQ_{1, 0, 0, 0}, endQ_{1, 0, 0, 0};
    glm::vec3 startE_{0}, endE_{0};
};

// Moves along `numJumps` parabolic hops of `power` metres to the end position. The horizontal
// move and the vertical base follow the ease; each hop peaks halfway along its share.
class JumpTween final : public TweenCore {
public:
    JumpTween(Transform& transform, bool local);
    glm::vec3 end{0};
    float power = 1;
    int numJumps = 1;

protected:
    void Startup() override;
    void Apply(float eased, int loop, bool backward, float rawT) override;

private:
    Transform* transform_;
    bool local_;
    glm::vec3 start_{0}, end_{0};
};

// Shakes the local position around where it was when the shake started and returns there.
// `vibrato` direction changes per second; each new direction is the opposite of the last turned
// by up to `randomness` degrees; with fadeOut the strength falls linearly to 0.
class ShakeTween final : public TweenCore {
public:
    explicit ShakeTween(Transform& transform);
    glm::vec3 strength{1};
    int vibrato = 10;
    float randomness = 90;
    bool snapping = false;
    bool fadeOut = true;

protected:
    void Startup() override;
    void Apply(float eased, int loop, bool backward, float rawT) override;

private:
    Transform* transform_;
    glm::vec3 start_{0};
    std::vector<glm::vec3> offsets_;  // [0] and back are zero
};

// A punch: the value is pushed by `punch` and springs back, `vibrato` half-swings over the
// duration with a linear decay; `elasticity` (0..1) scales the swings back past the rest value.
class PunchTween final : public TweenCore {
public:
    enum class Kind { Position, Scale, Rotation };
    PunchTween(Transform& transform, Kind kind);
    glm::vec3 punch{0};
    int vibrato = 10;
    float elasticity = 1;

protected:
    void Startup() override;
    void Apply(float eased, int loop, bool backward, float rawT) override;

private:
    Transform* transform_;
    Kind kind_;
    glm::vec3 startV_{0};
    glm::quat startQ_{1, 0, 0, 0};
};

}  // namespace engine

ENGINE_ENUM(engine::RotateMode, {"Shortest", 0}, {"FullTurns", 1}, {"LocalAxisAdd", 2});
