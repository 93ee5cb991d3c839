/*
 * Hands out template instances and takes them back for reuse. A spawn turns the template into a
 * key, takes an idle instance from that key's queue or instantiates one, then activates it. A
 * return passes through Destroy to Park, and isInPool_ records which side an instance is on.
 */
#include "game/util/PoolObjects.h"

#include "engine/core/Log.h"

namespace KeloExtension {

engine::GameObject* PoolObjects::SpawnObject(const std::shared_ptr<engine::Template>& tpl) {
    if (!tpl) {
        engine::Log::Warning("PoolObjects: spawn without a template");
        return nullptr;
    }
    const std::string* key = KeyOf(tpl);
    if (!key) {
        engine::Log::WarningOnce(engine::Str("pool-not-recyclable:", tpl->Path()),
                                 engine::Str("PoolObjects: template '", tpl->Path(),
                                             "' has no RecyclableObject; its instances are not pooled"));
        return engine::Resources::Instantiate(tpl);
    }

    RecyclableObject* obj = TakeIdle(*key);
    if (!obj) {
        engine::GameObject* go = engine::Resources::Instantiate(tpl);
        if (!go) return nullptr;
        obj = go->GetComponent<RecyclableObject>();
        if (!obj) return go;
        // The key may be the template's root name, used when the authored poolName is empty.
        obj->poolName = *key;
    }

    engine::GameObject& go = obj->GetGameObject();
    go.SetActive(true);
    // Cleared before OnSpawn(), since Destroy ignores an object still marked as pooled.
    obj->isInPool_ = false;
    obj->OnSpawn();
    return &go;
}

void PoolObjects::Destroy(RecyclableObject* obj) {
    if (!obj || obj->isInPool_ || obj->GetGameObject().IsDestroying()) return;
    Park(*obj);
}

RecyclableObject* PoolObjects::TakeIdle(const std::string& key) {
    auto it = instantiatedObjects.find(key);
    if (it == instantiatedObjects.end() || it->second.empty()) return nullptr;
    // Copied, because pop_front destroys the queue's own element.
    engine::Ref<RecyclableObject> head = it->second.front();
    it->second.pop_front();
    RecyclableObject* obj = head.Get();
    // Only the head is examined: if it is gone, the caller creates a new instance even when others
    // wait behind it.
    if (!obj || obj->GetGameObject().IsDestroying()) return nullptr;  // destroyed while idle
    return obj;
}

void PoolObjects::Park(RecyclableObject& obj) {
    obj.isInPool_ = true;
    obj.GetGameObject().SetActive(false);
    obj.GetTransform().SetParent(&GetTransform());
    instantiatedObjects[obj.PoolName()].push_back(engine::Ref<RecyclableObject>(&obj));
}

// The pool key is the template's PoolName, read once from the template without building it.
const std::string* PoolObjects::KeyOf(const std::shared_ptr<engine::Template>& tpl) {
    for (const KnownTemplate& k : known_) {
        // An expired entry locks to null and cannot match, because SpawnObject has already turned
        // away an empty tpl.
        if (k.tpl.lock() == tpl) return k.recyclable ? &k.key : nullptr;
    }
    RecyclableObject authored;
    bool recyclable = tpl->ReadRootComponent(authored);
    // Templates that are not recyclable are remembered too, so their root component is not read
    // again on each spawn.
    known_.push_back({tpl, authored.poolName.empty() ? tpl->RootName() : authored.poolName, recyclable});
    return recyclable ? &known_.back().key : nullptr;
}

}  // namespace KeloExtension
