/*
 * Solves a two-bone chain with plain triangle geometry instead of iteration. The solver works out
 * where the middle joint and the end should be, then turns the upper bone and the middle bone in
 * that order, using FromToRotation for both turns.
 */
#include "engine/ik/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-6f || lt < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 a = from / lf, b = to / lt;
    float d = glm::dot(a, b);
    if (d > 0.99999f) return glm::quat(1, 0, 0, 0);
    // Opposite directions have a zero cross product, so an arbitrary perpendicular axis is used,
    // with Y as the fallback when a lies along X.
    if (d < -0.99999f) {
        glm::vec3 axis = glm::cross(a, glm::vec3(1, 0, 0));
        if (glm::length(axis) < 1e-4f) axis = glm::cross(a, glm::vec3(0, 1, 0));
        return glm::angleAxis(3.14159265f, glm::normalize(axis));
    }
    // Normalizing (1 + cos, cross) yields the half-angle quaternion without trigonometry; for 90
    // degrees, (1, axis) becomes (0.707, 0.707 axis).
    return glm::normalize(glm::quat(1 + d, glm::cross(a, b)));
}

void SolveTwoBoneIK(Transform& upper, Transform& mid, Transform& end, const glm::vec3& targetIn, float weight,
                    const glm::vec3& hint) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    if (weight <= 0) return;
    const glm::vec3 a = upper.Position(), b = mid.Position(), c = end.Position();
    // The weight moves the target rather than blending rotations, so the end travels along a
    // straight line.
    const glm::vec3 target = c + (targetIn - c) * weight;
    const float lab = glm::length(b - a), lbc = glm::length(c - b);
    if (lab < 1e-5f || lbc < 1e-5f) return;
    glm::vec3 toTarget = target - a;
    float dist = glm::length(toTarget);
    if (dist < 1e-5f) return;
    glm::vec3 dir = toTarget / dist;
    // Keeps the triangle solvable: bones of 0.3 and 0.2 allow distances from 0.1001 to 0.4999.
    dist = std::clamp(dist, std::abs(lab - lbc) + 1e-4f, lab + lbc - 1e-4f);

    // The bend direction: the elbow's offset from the root-to-target line, or the hint.
    glm::vec3 bend = (b - a) - dir * glm::dot(b - a, dir);
    if (glm::length(bend) < 1e-4f * lab) bend = hint - dir * glm::dot(hint, dir);
    if (glm::length(bend) < 1e-6f) bend = glm::cross(dir, glm::vec3(1, 0, 0));
    if (glm::length(bend) < 1e-6f) bend = glm::cross(dir, glm::vec3(0, 0, 1));
    bend = glm::normalize(bend);

    // Law of cosines for the angle at the upper joint. Two bones of length 1 and a distance of 1
    // give 0.5, or 60 degrees.
    float cosA = std::clamp((lab * lab + dist * dist - lbc * lbc) / (2 * lab * dist), -1.0f, 1.0f);
    float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
    glm::vec3 newB = a + (dir * cosA + bend * sinA) * lab;
    glm::vec3 newC = a + dir * dist;

    upper.SetRotation(glm::normalize(FromToRotation(b - a, newB - a) * upper.Rotation()));
    // Read again, because turning the upper bone has moved both joints.
    const glm::vec3 midNow = mid.Position(), endNow = end.Position();
    mid.SetRotation(glm::normalize(FromToRotation(endNow - midNow, newC - midNow) * mid.Rotation()));
}

}  // namespace engine
