#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

// Move, in world units, with the capsule's centre as the moving point:
//  1. recover: push out of anything the capsule starts inside;
//  2. up: the step offset (when walking on ground) plus any upward part of the move;
//  3. sideways: up to four sweeps, each sliding along what it hit. Walkable hits that are a real
//     slope (a ray just past the contact finds the same plane) are climbed; anything else, step
//     edges included, is flattened to a vertical wall so it is never climbed this way;
//  4. down: the step offset back, the downward part of the move, and (when it was grounded) one
//     more step offset to stay on the ground down steps and slopes. A walkable normal grounds the
//     capsule; a steep one is slid down, or, when it is the edge of a climbed step, accepted if a
//     walkable top lies under it within the step offset, else the move is redone without a step.
// Every sweep keeps the skin width from the surfaces, so the capsule never rests inside them.

namespace engine {

namespace {
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
glm::vec3 Flat(const glm::vec3& v) {
    return {v.x, 0, v.z};
}
constexpr float kTiny = 1e-6f;

struct MoveState {
    glm::vec3 pos;
    uint32_t flags = kCollisionNone;
    bool grounded = false;
    bool redo = false;
};

}  // namespace

CollisionFlags CharacterController::Move(const glm::vec3& displacement) {
    if (!Finite(displacement)) {
        Log::Warning(Str("CharacterController on '", GetGameObject().Name(), "': non-finite move (",
                         displacement.x, ", ", displacement.y, ", ", displacement.z, ") refused"));
        return kCollisionNone;
    }
    PhysicsWorld* world = World();
    if (!world || !IsActiveAndEnabled()) {
        Log::WarningOnce(
            Str("CharacterController.inactive.", InstanceId()),
            Str("CharacterController on '", GetGameObject().Name(), "': Move while disabled does nothing"));
        return kCollisionNone;
    }
    if (glm::length(displacement) < minMoveDistance_) return kCollisionNone;

    world->SyncTransforms();
    ControllerCollision& collision = world->Controllers();
    const glm::vec3 start = WorldCenter();
    bool pushed = false;
    const glm::vec3 recovered = collision.Recover(*this, start, pushed);

    const float cosLimit = std::cos(glm::radians(std::clamp(slopeLimit_, 0.0f, 90.0f)));
    const glm::vec3 horizontal = Flat(displacement);
    const float up = std::max(displacement.y, 0.0f);
    const float down = std::max(-displacement.y, 0.0f);
    const bool wasGrounded = grounded_;
    const bool canStep =
        wasGrounded && displacement.y <= 0 && stepOffset_ > 0 && glm::length(horizontal) > kTiny;
    const float bottomStart = recovered.y - std::max(height_ * 0.5f, radius_);

    auto run = [&](float stepUp) {
        MoveState s;
        s.pos = recovered;
        ControllerCollision::Hit hit;

        // Up.
        float climbed = 0;
        if (float amount = stepUp + up; amount > kTiny) {
            glm::vec3 to = s.pos + glm::vec3(0, amount, 0);
            if (collision.Sweep(*this, s.pos, to, false, hit)) {
                float moved = amount * hit.fraction;
                s.pos.y += moved;
                climbed = std::min(stepUp, moved);
                if (up > 0 || hit.normal.y < 0) s.flags |= kCollisionAbove;
            } else {
                s.pos = to;
                climbed = stepUp;
            }
        }

        // Sideways.
        glm::vec3 remaining = horizontal;
        for (int i = 0; i < 4 && glm::length(remaining) > kTiny; ++i) {
            if (!collision.Sweep(*this, s.pos, s.pos + remaining, false, hit)) {
                s.pos += remaining;
                break;
            }
            s.pos += remaining * hit.fraction;
            remaining *= 1 - hit.fraction;
            glm::vec3 n = hit.normal;
            bool slope = false;
            if (n.y >= cosLimit && n.y < 0.9999f) {
                // A walkable normal is a slope only if the surface just past the contact is the same plane.
                glm::vec3 into =
                    glm::length(Flat(n)) > kTiny ? -glm::normalize(Flat(n)) * 0.02f : glm::vec3(0);
                glm::vec3 q = hit.point + into;
                ControllerCollision::Hit ray;
                slope = collision.Ray(*this, q + glm::vec3(0, 0.1f, 0), q - glm::vec3(0, 0.1f, 0), ray) &&
                        glm::dot(ray.normal, n) > 0.995f;
            }
            if (slope) {
                remaining -= n * glm::dot(remaining, n);
                continue;
            }
            glm::vec3 wall = Flat(n);
            if (glm::length(wall) < kTiny) break;
            wall = glm::normalize(wall);
            s.flags |= hit.normal.y < -0.3f ? kCollisionAbove : kCollisionSides;
            remaining = Flat(remaining - wall * glm::dot(remaining, wall));
        }

        // Down.
        const float needed = climbed + down;
        const float snap = (wasGrounded && displacement.y <= 0) ? stepOffset_ : 0;
        const float amount = needed + snap;
        if (amount > kTiny) {
            glm::vec3 to = s.pos - glm::vec3(0, amount, 0);
            if (collision.Sweep(*this, s.pos, to, true, hit)) {
                float dist = amount * hit.fraction;
                if (hit.normal.y >= cosLimit) {
                    s.pos.y -= dist;
                    s.grounded = true;
                    s.flags |= kCollisionBelow;
                } else if (climbed > 0) {
                    // Resting on the rim of the capsule on an edge: fine if a walkable top is under it.
                    glm::vec3 into = glm::length(Flat(hit.normal)) > kTiny
                                         ? -glm::normalize(Flat(hit.normal)) * 0.02f
                                         : glm::vec3(0);
                    glm::vec3 q = hit.point + into;
                    ControllerCollision::Hit ray;
                    bool top = collision.Ray(*this, q + glm::vec3(0, 0.05f, 0),
                                             q - glm::vec3(0, stepOffset_ + 0.05f, 0), ray) &&
                               ray.normal.y >= cosLimit && ray.point.y - bottomStart <= stepOffset_ + 0.01f;
                    if (!top) {
                        s.redo = true;
                        return s;
                    }
                    s.pos.y -= dist;
                    s.grounded = true;
                    s.flags |= kCollisionBelow;
                } else if (dist <= needed) {
                    // Steep ground: slide down along it with what is left of the fall.
                    s.pos.y -= dist;
                    glm::vec3 rest(0, -(needed - dist), 0);
                    s.flags |= kCollisionSides;
                    for (int i = 0; i < 3 && glm::length(rest) > kTiny; ++i) {
                        rest -= hit.normal * glm::dot(rest, hit.normal);
                        if (glm::length(rest) < kTiny) break;
                        if (!collision.Sweep(*this, s.pos, s.pos + rest, false, hit)) {
                            s.pos += rest;
                            break;
                        }
                        s.pos += rest * hit.fraction;
                        rest *= 1 - hit.fraction;
                        if (hit.normal.y >= cosLimit) {
                            s.grounded = true;
                            s.flags |= kCollisionBelow;
                            break;
                        }
                    }
                } else {
                    s.pos.y -= needed;
                }
            } else {
                s.pos.y -= needed;
            }
        }
        return s;
    };

    MoveState result = run(canStep ? stepOffset_ : 0);
    if (result.redo) result = run(0);
    if (!Finite(result.pos)) result.pos = recovered;  // never hand a NaN to the transform

    GetTransform().SetPosition(result.pos - Center());
    collision.Place(*this, result.pos);
    grounded_ = result.grounded;
    flags_ = static_cast<CollisionFlags>(result.flags);
    float dt = Time::DeltaTime();
    velocity_ = dt > 0 ? (result.pos - start) / dt : glm::vec3(0);
    return flags_;
}

glm::vec3 CharacterController::WorldCenter() const {
    return GetTransform().Position() + Center();
}

void CharacterController::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

namespace {
// Applies a tuning value when it is finite and not below `min`; otherwise keeps the old one and
// says so, naming the object.
void SetChecked(const CharacterController& cc, const char* name, float value, float min, float& field) {
    if (std::isfinite(value) && value >= min) {
        field = value;
        return;
    }
    Log::Warning(Str("CharacterController on '", cc.GetGameObject().Name(), "': ", name, " ", value,
                     " refused; kept ", field));
}
}  // namespace

void CharacterController::SetSkinWidth(float skin) {
    SetChecked(*this, "skinWidth", skin, 0, skinWidth_);
}

void CharacterController::SetStepOffset(float offset) {
    SetChecked(*this, "stepOffset", offset, 0, stepOffset_);
}

void CharacterController::SetSlopeLimit(float degrees) {
    SetChecked(*this, "slopeLimit", degrees, 0, slopeLimit_);
    slopeLimit_ = std::min(slopeLimit_, 90.0f);
}

void CharacterController::SetMinMoveDistance(float distance) {
    SetChecked(*this, "minMoveDistance", distance, 0, minMoveDistance_);
}

bool CharacterController::Describe(ShapeDesc& out, std::string& problem) const {
    if (!std::isfinite(radius_) || radius_ <= 0 || !std::isfinite(height_) || height_ < 0) {
        problem = Str("controller radius ", radius_, " / height ", height_, " must be positive and finite");
        return false;
    }
    out.kind = ShapeDesc::Kind::Capsule;
    out.radius = radius_;
    out.height = std::max(height_, 2 * radius_);
    out.axis = 1;
    return true;
}

void CharacterController::OnEnable() {
    grounded_ = false;
    Collider::OnEnable();
}

void CharacterController::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("radius", radius_);
    v("height", height_);
    v("skinWidth", skinWidth_);
    v("stepOffset", stepOffset_);
    v("slopeLimit", slopeLimit_);
    v("minMoveDistance", minMoveDistance_);
}

}  // namespace engine
