#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Position, rotation and scale of a GameObject, relative to its parent. World space is Y up,
// +Z forward, +X right. Euler angles are degrees, applied Z first, then X, then Y.
// Every GameObject has exactly one Transform, its first component.
class Transform final : public Component {
public:
    Transform() = default;
    ~Transform() override;

    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p);
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q);
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    // World scale, ignoring shear (product of the local scales up the chain).
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    // Rotates so Forward() points along `forward` (ignored when near zero).
    void SetForward(const glm::vec3& forward);

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return Rotation() * d; }  // no scale
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(Rotation()) * d; }
    glm::vec3 TransformVector(const glm::vec3& v) const;  // rotation and scale
    glm::vec3 InverseTransformVector(const glm::vec3& v) const;

    void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});
    void Translate(const glm::vec3& delta) { SetPosition(Position() + delta); }
    void Rotate(const glm::vec3& eulerDegrees);  // about local axes

    // Hierarchy. SetParent keeps the world pose unless `worldPositionStays` is false, in which
    // case the local values are kept. A parent inside this transform's subtree is refused.
    Transform* Parent() const { return parent_; }
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    size_t ChildCount() const { return children_.size(); }
    Transform* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Transform*>& Children() const { return children_; }
    // Finds a descendant by a path of child names separated by '/', e.g. "Arm/Hand"; null if none.
    Transform* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& other) const;

    // Incremented whenever the world pose goes from computed to stale (for the physics sync).
    uint32_t Version() const { return version_; }
    // Incremented whenever any transform's world pose goes stale: when it has not changed since
    // a sync, no transform needs syncing.
    static uint64_t ChangeCount() { return changeCount_; }

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);

private:
    void MarkDirty();
    void DetachFromParent();

    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable glm::mat4 localToWorld_{1};
    mutable glm::quat worldRotation_{1, 0, 0, 0};
    mutable bool dirty_ = true;
    uint32_t version_ = 0;
    static inline uint64_t changeCount_ = 0;
};

}  // namespace engine
