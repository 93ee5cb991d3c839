/*
 * Connects a scene object to the runtime that owns it. Creation and destruction go through
 * Runtime::Current(), while changes of state or components are made on the object first and then
 * reported to the runtime it was built with.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"

namespace engine {

GameObject::GameObject(Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Components go in reverse order of addition; the Transform (first) goes last.
    while (!components_.empty()) components_.pop_back();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Runtime::Current().CreateObject(std::move(name), parent);
}

void GameObject::Destroy(Object* object) {
    if (object) Runtime::Current().Destroy(object);
}

void GameObject::DestroyImmediate(Object* object) {
    if (object) Runtime::Current().DestroyImmediate(object);
}

// Clamps instead of refusing: -3 becomes 0 and 40 becomes 31.
void GameObject::SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    runtime_->OnActiveChanged(*this);
}

Scene* GameObject::GetScene() const {
    // Only the root's handle is looked up, because children follow their root.
    const GameObject* root = &transform_->Root().GetGameObject();
    return runtime_->FindScene(root->sceneHandle_);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, uint32_t phaseMask) {
    Component* raw = component.get();
    // Owner and mask must be set before OnComponentAdded, which already receives the component.
    raw->owner_ = this;
    raw->phaseMask_ = phaseMask;
    components_.push_back(std::move(component));
    runtime_->OnComponentAdded(*raw);
    return raw;
}

void GameObject::OnParentChanged() {
    // Called by Transform::SetParent after the hierarchy changed.
    runtime_->OnRootChanged(*this, nullptr);
    OnSiblingOrderChanged();
}

void GameObject::OnSiblingOrderChanged() {
    // Indexing and rereading size() keep the loop valid if a callback adds a component and the
    // vector reallocates.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (components_[i]->awoken_ && !components_[i]->destroying_)
            components_[i]->OnTransformParentChanged();
    }
}

int GameObject::RootIndex() const { return runtime_->RootIndexOf(*this); }
void GameObject::SetRootIndex(int index) { runtime_->SetRootIndex(*this, index); }

}  // namespace engine
