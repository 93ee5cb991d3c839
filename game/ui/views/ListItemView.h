#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

namespace KeloExtension::GUI {

// Shows a list of records with item views of type T (an ItemView<S>). Views are created from
// itemTemplate under itemParent only when the list needs more than it ever had; afterwards they
// move between usingItems (shown, in display order) and unuseItems (hidden spares) and are
// never destroyed. Views already placed under itemParent are used first.
template <class T, class S>
class ListItemView : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("itemTemplate", itemTemplate);
        v("itemParent", itemParent);
    }
    // Views placed under an authored itemParent are taken when created; one set in code is
    // searched at the first Display.
    void Awake() override {
        if (itemParent) CollectPlacedItems();
    }

    void Display(const std::vector<S>& datas) {
        CollectPlacedItems();
        for (auto& spare : unuseItems) usingItems.push_back(spare);
        unuseItems.clear();
        std::erase_if(usingItems, [](const engine::Ref<T>& r) { return !r; });
        while (usingItems.size() < datas.size()) {
            T* view = CreateView();
            if (!view) break;
            OnItemSpawned(*view);
            usingItems.emplace_back(view);
        }
        for (size_t i = 0; i < usingItems.size(); ++i) {
            T* view = usingItems[i].Get();
            if (i < datas.size()) {
                view->GetGameObject().SetActive(true);
                view->SetData(datas[i], static_cast<int>(i));
                view->GetTransform().SetSiblingIndex(static_cast<int>(i));
                OnItemDisplayed(*view, static_cast<int>(i));
            } else {
                view->GetGameObject().SetActive(false);
            }
        }
        while (usingItems.size() > datas.size()) {
            unuseItems.push_back(usingItems.back());
            usingItems.pop_back();
        }
        OnDisplay();
    }
    void AddUseItem(T& item) {
        item.GetTransform().SetParent(Parent(), false);
        usingItems.emplace_back(&item);
        item.GetGameObject().SetActive(true);
    }
    void AddUnuseItem(T& item) {
        item.GetTransform().SetParent(Parent(), false);
        unuseItems.emplace_back(&item);
        item.GetGameObject().SetActive(false);
    }
    void ResetView() {
        for (auto& view : usingItems) {
            if (view) view->ResetView();
        }
    }
    const std::vector<engine::Ref<T>>& UsingItems() const { return usingItems; }

    std::shared_ptr<engine::Template> itemTemplate;
    engine::Ref<engine::Transform> itemParent;  // this object when unset
    std::vector<engine::Ref<T>> unuseItems;
    std::vector<engine::Ref<T>> usingItems;

protected:
    virtual void OnDisplay() {}
    virtual void OnItemSpawned(T& /*item*/) {}
    virtual void OnItemDisplayed(T& /*item*/, int /*index*/) {}

private:
    engine::Transform* Parent() { return itemParent ? itemParent.Get() : &GetTransform(); }
    void CollectPlacedItems() {
        if (collected_) return;
        collected_ = true;
        for (engine::Transform* child : Parent()->Children()) {
            if (!child->GetGameObject().ActiveSelf()) continue;
            if (T* view = child->GetGameObject().template GetComponent<T>()) unuseItems.emplace_back(view);
        }
    }
    T* CreateView() {
        if (!itemTemplate) return nullptr;
        engine::GameObject* go = engine::Resources::Instantiate(itemTemplate, Parent());
        return go ? go->template GetComponent<T>() : nullptr;
    }
    bool collected_ = false;
};

}  // namespace KeloExtension::GUI
