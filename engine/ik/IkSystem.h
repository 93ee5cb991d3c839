#pragma once

#include <functional>
#include <glm/glm.hpp>

namespace engine {

class Runtime;

// A sphere cast: true when a sphere of `radius` moved from `origin` along the unit `dir` hits
// something within `maxDist`; `hitDist` is then how far its centre travelled. Wired to the
// physics module by the game (tests inject their own).
using SphereCastFn =
    std::function<bool(glm::vec3 origin, glm::vec3 dir, float radius, float maxDist, float& hitDist)>;

// Per-runtime settings of the IK module: the ground cast the foot grounders use.
class IkSystem {
public:
    static IkSystem* Current();
    void SetSphereCast(SphereCastFn fn) { cast_ = std::move(fn); }
    const SphereCastFn& SphereCast() const { return cast_; }

private:
    SphereCastFn cast_;
};

}  // namespace engine
