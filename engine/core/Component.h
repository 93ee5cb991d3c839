#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Runtime;

// Which per-frame phases a component type takes part in. Computed from the hooks a type
// overrides, so idle components cost nothing per frame.
enum PhaseBits : uint32_t {
    kPhaseUpdate = 1u << 0,
    kPhaseFixedUpdate = 1u << 1,
    kPhaseLateUpdate = 1u << 2,
};

// A piece of behaviour or data attached to a GameObject. The engine calls the hooks below at the
// moments their names say (see the frame order in ARCHITECTURE.md). A component is owned by its
// GameObject and destroyed with it.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *owner_; }
    Transform& GetTransform() const;

    // Enabled flag. A disabled component gets no per-frame hooks; OnEnable/OnDisable follow
    // (enabled && object active in hierarchy).
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Lifecycle hooks, called by the engine only.
    virtual void Awake() {}     // once, when the object is first active
    virtual void OnEnable() {}  // each time it becomes enabled and active
    virtual void Start() {}     // once, before the first Update (order between components not fixed)
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    // The object's parent, or its place among its siblings, changed.
    virtual void OnTransformParentChanged() {}
    // Trigger notifications from the physics step, delivered to both objects of a pair.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // Named events raised by the object's animator at authored times.
    virtual void OnAnimationEvent(std::string_view /*name*/) {}

    // Authored fields (filled by the loader, checked by the validator). Overrides call the base.
    virtual void Fields(FieldVisitor& /*visitor*/) {}

    // Update order for this type: lower runs first; equal orders run in creation order.
    virtual int ExecutionOrder() const { return 0; }

    // The registered type name (or "" for an unregistered type).
    std::string_view TypeName() const;

    // Engine bookkeeping.
    uint32_t PhaseMask() const { return phaseMask_; }
    uint64_t Sequence() const { return sequence_; }
    bool Awoken() const { return awoken_; }
    bool Started() const { return started_; }
    bool IsLive() const { return live_; }  // OnEnable has run and OnDisable not yet

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* owner_ = nullptr;
    uint64_t sequence_ = 0;
    uint32_t phaseMask_ = 0;
    int order_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroying_ = false;
    bool startQueued_ = false;
};

// Works out from the hooks a type overrides which phases it needs.
template <class T>
constexpr uint32_t PhaseMaskOf() {
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kPhaseUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        mask |= kPhaseFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kPhaseLateUpdate;
    return mask;
}

}  // namespace engine
