/*
 * Stores each pose relative to its parent and derives the world pose only when asked. Setters
 * change local values and mark the subtree stale; LocalToWorld then recomputes up the parent chain
 * and caches the matrix and rotation. World setters convert through the parent and end in the
 * local setters. The rule behind this is that a transform with a fresh cache has fresh ancestors,
 * so marking can stop at the first stale node. Code that writes a local field or parent link
 * directly must do the marking itself.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

Transform::~Transform() {
    // Unlinks both ways, so neither the parent nor the children keep a pointer to this object. The
    // children are not deleted here.
    DetachFromParent();
    for (Transform* child : children_) child->parent_ = nullptr;
}

void Transform::MarkDirty() {
    if (dirty_) return;  // a stale transform's subtree is stale already
    dirty_ = true;
    ++version_;
    ++changeCount_;
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    // Clearing the flag first gets past the early return in MarkDirty, so the version rises on
    // every set, even if nobody has read the pose since the last one.
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    // Kept at unit length so that the matrix built from it is a pure rotation.
    localRotation_ = glm::normalize(q);
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    dirty_ = false;
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

const glm::mat4& Transform::LocalToWorld() const {
    if (dirty_) {
        // Scale applies first, then rotation, then translation: with position x = 10 and scale 2,
        // local x = 1 lands at 12.
        glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1), localScale_);
        if (parent_) {
            // Asking the parent through its accessor refreshes every stale ancestor before this
            // cache is marked fresh.
            localToWorld_ = parent_->LocalToWorld() * local;
            worldRotation_ = glm::normalize(parent_->Rotation() * localRotation_);
        } else {
            localToWorld_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return localToWorld_;
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorld()[3]); }

void Transform::SetPosition(const glm::vec3& p) {
    if (parent_) {
        // Brings the world point into the parent's space: under an unrotated parent at x = 10 with
        // scale 2, world x = 14 becomes local x = 2.
        SetLocalPosition(glm::vec3(glm::inverse(parent_->LocalToWorld()) * glm::vec4(p, 1)));
    } else {
        SetLocalPosition(p);
    }
}

glm::quat Transform::Rotation() const {
    // Called for its side effect of refreshing worldRotation_.
    LocalToWorld();
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    if (parent_) {
        // World rotation is parent times local, so the local part is the parent's inverse times q.
        SetLocalRotation(glm::inverse(parent_->Rotation()) * q);
    } else {
        SetLocalRotation(q);
    }
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    // Each call converts through the parent alone, so neither undoes the other.
    SetRotation(q);
    SetPosition(p);
}

glm::vec3 Transform::LossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    return s;
}

void Transform::SetForward(const glm::vec3& forward) {
    if (glm::dot(forward, forward) < 1e-12f) return;
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 up{0, 1, 0};
    // Straight up or down, the cross product with Y would be close to zero and have no usable
    // direction. The substitute Z axis keeps right at +X in both cases.
    if (std::abs(glm::dot(f, up)) > 0.9999f) up = {0, 0, f.y > 0 ? -1.0f : 1.0f};
    glm::vec3 right = glm::normalize(glm::cross(up, f));
    // up need not be perpendicular to f, so it is rebuilt from the other two. The three unit
    // vectors become the images of X, Y and Z, as a rotation matrix requires.
    glm::vec3 realUp = glm::cross(f, right);
    SetRotation(glm::quat_cast(glm::mat3(right, realUp, f)));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 f = target - Position();
    if (glm::dot(f, f) < 1e-12f) return;
    f = glm::normalize(f);
    glm::vec3 u = glm::dot(up, up) > 1e-12f ? glm::normalize(up) : glm::vec3(0, 1, 0);
    // The given up is nearly parallel to the view direction and cannot fix the roll, so SetForward
    // picks its own up.
    if (std::abs(glm::dot(f, u)) > 0.9999f) {
        SetForward(f);
        return;
    }
    glm::vec3 right = glm::normalize(glm::cross(u, f));
    glm::vec3 realUp = glm::cross(f, right);
    SetRotation(glm::quat_cast(glm::mat3(right, realUp, f)));
}

// Multiplying on the right turns about the local axes; on the left it would turn about the
// parent's.
void Transform::Rotate(const glm::vec3& eulerDegrees) { SetLocalRotation(localRotation_ * EulerToQuat(eulerDegrees)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(LocalToWorld() * glm::vec4(p, 1)); }

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(p, 1));
}

// With w = 0 the matrix's translation drops out, unlike the w = 1 used for points.
glm::vec3 Transform::TransformVector(const glm::vec3& v) const { return glm::vec3(LocalToWorld() * glm::vec4(v, 0)); }

glm::vec3 Transform::InverseTransformVector(const glm::vec3& v) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(v, 0));
}

// Changes only the links. The cached pose is not marked stale here; SetParent does that once the
// new parent is in place.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    // The walk starts at this transform, so it counts as its own child. SetParent relies on that
    // to refuse parenting an object to itself.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return true;
    if (parent && parent->IsChildOf(*this)) return false;
    // The world pose must be taken before the links change, since afterwards it would be computed
    // through the new parent.
    glm::vec3 worldPos = Position();
    glm::quat worldRot = Rotation();
    glm::vec3 worldScale = LossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    if (worldPositionStays) {
        glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1);
        // World scale 6 under a parent of scale 2 gives local 3. On an axis where the parent's
        // scale is 0, the world value is used as is to avoid dividing by zero.
        localScale_ = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                                parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
        dirty_ = false;
        MarkDirty();
        SetRotation(worldRot);
        SetPosition(worldPos);
    } else {
        dirty_ = false;
        MarkDirty();
    }
    // Told last, when links and pose are final. The early returns above skip it.
    GetGameObject().OnParentChanged();
    return true;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Takes one name per step: "Arm/Hand" looks for "Arm" among the children, then "Hand" among its
// children. An empty path returns this transform. The first child with a matching name is followed
// without going back, so a "Hand" under a second "Arm" is not found.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->GetGameObject().Name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

int Transform::SiblingIndex() const {
    if (!parent_) return GetGameObject().RootIndex();
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        GetGameObject().SetRootIndex(index);
    } else {
        auto& siblings = parent_->children_;
        // Removed before inserting, so the index counts positions among the other siblings: moving
        // A to 1 in A, B, C gives B, A, C. The clamp turns very large values, as SetAsLastSibling
        // passes, into the end.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        index = std::clamp(index, 0, static_cast<int>(siblings.size()));
        siblings.insert(siblings.begin() + index, this);
    }
    GetGameObject().OnSiblingOrderChanged();
}

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first. QuatToEuler is derived from this order, so the two must
    // change together.
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    // Inverse of EulerToQuat (R = Ry * Rx * Rz), angles in [0, 360).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; element (row 1, col 2) = -sin(x)
    float sx = -m[2][1];
    // Rounding can push the value slightly past 1, where asin returns NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90 degrees, Y and Z turn about the same axis and cannot be told
        // apart. Z is set to 0 and Y takes the whole turn: (90, 30, 10) comes back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        // fmod keeps the sign, so -90 needs the added turn to become 270. Values just under 360
        // snap to 0, so rounding noise around zero does not read as a full turn.
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        if (deg >= 359.9995f) deg = 0;
        return deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

}  // namespace engine
