#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Runtime;

// A named node of the scene: a Transform plus components. Create with GameObject::Create (or by
// instantiating a template); destroy with Destroy, which takes effect at the end of the frame.
class GameObject final : public Object {
public:
    ~GameObject() override;

    // Creates an active object in the active scene (or under `parent`), owned by the runtime.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Destroys an object (with its children) or a single component at the end of this frame.
    static void Destroy(Object* object);
    // Destroys at once (OnDisable/OnDestroy run now). Only for engine code and tests.
    static void DestroyImmediate(Object* object);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }  // 0..31
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // True from Destroy until the object is freed at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    Transform& GetTransform() const { return *transform_; }
    Scene* GetScene() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // Adds an already constructed component (the loader uses this; mask from the type registry).
    Component* AddComponent(std::unique_ptr<Component> component, uint32_t phaseMask);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Engine bookkeeping.
    void OnParentChanged();
    void OnSiblingOrderChanged();
    int RootIndex() const;
    void SetRootIndex(int index);
    Runtime& GetRuntime() const { return *runtime_; }
    uint32_t SceneHandle() const { return sceneHandle_; }

private:
    friend class Runtime;
    friend class Component;
    GameObject(Runtime& runtime, std::string name);
    void UpdateActiveInHierarchy(bool parentActive);

    Runtime* runtime_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool created_ = false;      // lifecycle enabled (false while a template is being filled)
    uint32_t sceneHandle_ = 0;  // scene of the root; children follow their root
    size_t storeIndex_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// --- template definitions ----------------------------------------------------------------

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AddComponent(std::move(component), PhaseMaskOf<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_) {
        if (c->destroying_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
        if (c->destroying_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->Children()) {
        if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->Children()) {
        for (T* t : child->GetGameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (Transform* t = transform_; t; t = t->Parent()) {
        GameObject& go = t->GetGameObject();
        if (!includeInactive && !go.activeInHierarchy_) continue;
        if (T* found = go.GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
