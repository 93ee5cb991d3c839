/*
 * Moves a transform along a polyline that Startup builds from the waypoints. Startup samples the
 * path, turns the running length at each sample into a fraction of the whole, and notes the
 * fraction of each waypoint. Apply looks up the eased fraction with PointAt, so progress follows
 * length and not the number of waypoints, then sets the facing and reports the waypoints passed.
 * The reporting position is kept between calls in next_, lastU_ and the pass fields.
 */
#include "engine/tween/PathTween.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

namespace {
constexpr float kEps = 1e-5f;

// The curve runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the tangents, which are (p2
// - p0) / 2 at the start and (p3 - p1) / 2 at the end.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                     float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}
}  // namespace

PathTween::PathTween(Transform& transform, bool local) : transform_(&transform), local_(local) {
    target = &transform;
    targetLife = transform.Life();
}

void PathTween::Startup() {
    glm::vec3 start = local_ ? transform_->LocalPosition() : transform_->Position();
    std::vector<glm::vec3> pts;
    std::vector<int> waypointAt;  // index in pts of each waypoint
    pts.push_back(start);
    for (size_t i = 0; i < waypoints.size(); ++i) {
        glm::vec3 w = relative ? start + waypoints[i] : waypoints[i];
        // A first waypoint on the start shares point 0, so its fraction is 0 and the first forward
        // pass reports it at once.
        if (i == 0 && glm::length(w - start) < 1e-4f) {
            waypointAt.push_back(0);
            continue;
        }
        pts.push_back(w);
        waypointAt.push_back(static_cast<int>(pts.size()) - 1);
    }
    samples_.clear();
    std::vector<int> sampleOfPoint(pts.size(), 0);
    samples_.push_back(pts[0]);
    int steps = type == PathType::CatmullRom ? std::max(1, resolution) : 1;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        // The path's ends have no outer neighbour, so the end point is used twice: with 3 points,
        // segment 0 uses 0, 0, 1, 2 and segment 1 uses 0, 1, 2, 2.
        const glm::vec3& p0 = pts[i == 0 ? 0 : i - 1];
        const glm::vec3& p3 = pts[std::min(i + 2, pts.size() - 1)];
        for (int s = 1; s <= steps; ++s) {
            float t = static_cast<float>(s) / static_cast<float>(steps);
            samples_.push_back(steps == 1 ? pts[i + 1] : CatmullRom(p0, pts[i], pts[i + 1], p3, t));
        }
        sampleOfPoint[i + 1] = static_cast<int>(samples_.size()) - 1;
    }
    std::vector<float> dist(samples_.size(), 0);
    for (size_t i = 1; i < samples_.size(); ++i)
        dist[i] = dist[i - 1] + glm::length(samples_[i] - samples_[i - 1]);
    length_ = dist.back();
    sampleU_.resize(samples_.size());
    // A path without length has no fractions to compute: samples after the first get 1 and the
    // first gets 0, which keeps the table ascending for the search in PointAt.
    for (size_t i = 0; i < samples_.size(); ++i) sampleU_[i] = length_ > 0 ? dist[i] / length_ : 1.0f;
    if (length_ <= 0) sampleU_.assign(samples_.size(), 1.0f);
    if (!sampleU_.empty()) sampleU_[0] = 0;
    waypointU_.clear();
    for (int at : waypointAt) waypointU_.push_back(sampleU_[sampleOfPoint[at]]);
    if (speedBased) SpeedToDuration(length_);
    // Makes the next Apply set up its reporting as a first pass.
    passLoop_ = -1;
}

glm::vec3 PathTween::PointAt(float u) const {
    if (samples_.empty()) return glm::vec3(0);
    if (samples_.size() == 1 || u <= 0) return samples_.front();
    if (u >= 1) return samples_.back();
    // Finds the first sample beyond u, which ends the segment holding it. With fractions 0, 0.25,
    // 1 and u = 0.4, i is 2 and f is 0.15 / 0.75 = 0.2.
    auto it = std::upper_bound(sampleU_.begin(), sampleU_.end(), u);
    size_t i = std::clamp<size_t>(static_cast<size_t>(it - sampleU_.begin()), 1, samples_.size() - 1);
    float span = sampleU_[i] - sampleU_[i - 1];
    float f = span > 0 ? (u - sampleU_[i - 1]) / span : 1.0f;
    return samples_[i - 1] + (samples_[i] - samples_[i - 1]) * f;
}

void PathTween::Report(int index) {
    if (onWaypointChange) onWaypointChange(index);
}

void PathTween::Apply(float eased, int loop, bool backward, float) {
    float u = eased;
    glm::vec3 p = PointAt(u);
    if (loopType == LoopType::Incremental && !samples_.empty()) {
        p += (samples_.back() - samples_.front()) * static_cast<float>(loop);
    }
    if (local_) {
        transform_->SetLocalPosition(p);
    } else {
        transform_->SetPosition(p);
    }
    if (lookAhead > 0) {
        float ahead = backward ? std::max(0.0f, u - lookAhead) : std::min(1.0f, u + lookAhead);
        glm::vec3 dir = PointAt(ahead) - PointAt(u);
        // At the end of the travel both points coincide and give no direction, so the last
        // rotation stays.
        if (glm::length(dir) > 1e-5f) {
            if (local_ && transform_->Parent()) dir = transform_->Parent()->TransformDirection(dir);
            transform_->SetForward(dir);
        }
    }

    const int n = static_cast<int>(waypointU_.size());
    if (n == 0) return;
    if (loop != passLoop_) {
        bool first = passLoop_ < 0;
        bool prevBackward = passBackward_;
        passLoop_ = loop;
        passBackward_ = backward;
        if (backward) {
            next_ = n - 2;  // the turning point was reported at the end of the forward pass
        } else if (!first && prevBackward) {
            // The backward pass ended at the path's start. A waypoint 0 lying there was the
            // turning point and is not repeated; one further along is crossed again and reported
            // again.
            next_ = waypointU_[0] <= kEps ? 1 : 0;
        } else {
            next_ = 0;
        }
    } else if (!backward && u + kEps < lastU_) {
        // Rewound (a restart or a yoyo sequence): report again from here.
        next_ = 0;
        while (next_ < n && waypointU_[next_] <= u + kEps) ++next_;
    }
    lastU_ = u;
    if (!backward) {
        while (next_ < n && waypointU_[next_] <= u + kEps) {
            Report(next_++);
            // The callback may have killed the tween, and the remaining waypoints of this step
            // then go unreported.
            if (!IsAlive()) return;
        }
    } else {
        while (next_ >= 0 && waypointU_[next_] >= u - kEps) {
            Report(next_--);
            if (!IsAlive()) return;
        }
    }
}

}  // namespace engine
