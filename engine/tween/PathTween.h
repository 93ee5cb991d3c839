#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Transform;

// Linear: straight segments between waypoints. CatmullRom: a smooth curve through them, sampled
// `resolution` times per segment.
enum class PathType { Linear, CatmullRom };

// Moves a transform through waypoints at constant speed along the path (the ease shapes the
// progress along the whole path). The path starts where the transform is when the tween starts;
// when that is already the first waypoint, no extra segment is added.
//
// Waypoint indices (onWaypointChange) are indices into the waypoint list as given. A forward
// pass reports each waypoint as it is reached, in increasing order, including waypoint 0 when
// the pass starts on it. The backward pass of a yoyo reports the same indices counting down,
// without repeating the turning point: with 4 waypoints, forward 0 1 2 3, backward 2 1 0, then
// forward 1 2 3 (when the path starts on waypoint 0). A restart pass begins again at 0. When
// one step passes several waypoints, each is reported, in travel order.
class PathTween final : public TweenCore {
public:
    PathTween(Transform& transform, bool local);
    std::vector<glm::vec3> waypoints;
    PathType type = PathType::Linear;
    int resolution = 10;
    // Fraction of the path ahead to face (0 = keep the rotation); the forward points that way.
    float lookAhead = 0;

    float PathLength() const { return length_; }
    // The point at a fraction of the path's length (valid once started).
    glm::vec3 PointAt(float fraction) const;

protected:
    void Startup() override;
    void Apply(float eased, int loop, bool backward, float rawT) override;

private:
    void Report(int index);
    Transform* transform_;
    bool local_;
    std::vector<glm::vec3> samples_;  // polyline through the path
    std::vector<float> sampleU_;      // fraction of length at each sample
    std::vector<float> waypointU_;    // fraction of length at each waypoint
    float length_ = 0;
    int passLoop_ = -1;
    bool passBackward_ = false;
    int next_ = 0;
    float lastU_ = 0;
};

}  // namespace engine

ENGINE_ENUM(engine::PathType, {"Linear", 0}, {"CatmullRom", 1});
