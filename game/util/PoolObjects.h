#pragma once

#include <deque>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/util/AutoInstantiateSingletonKelo.h"
#include "game/util/RecyclableObject.h"

namespace KeloExtension {

// The shared object pool (auto-created, persistent). Idle instances wait, inactive and under the
// pool's object, in one first-in first-out queue per pool name; a spawn of a template reuses the
// head of its queue or creates a new instance at the top of the active scene. Instances are never
// destroyed by the pool; queues are never trimmed.
class PoolObjects : public AutoInstantiateSingletonKelo<PoolObjects> {
public:
    // A fresh or reused instance of `tpl` as a T (GameObject or a component type), activated,
    // after its OnSpawn(). Nullptr when `tpl` is empty or the instance is not a T (which then
    // stays active and out of the pool).
    template <class T>
    T* Spawn(const std::shared_ptr<engine::Template>& tpl);
    // As above; then, when `parent` is given, the instance becomes its child; then its local
    // position and rotation are set to zero (a reused instance spawned with no parent stays under
    // the pool's object).
    template <class T>
    T* Spawn(const std::shared_ptr<engine::Template>& tpl, engine::Transform* parent);
    // As the first, then its world position (and rotation) are set.
    template <class T>
    T* Spawn(const std::shared_ptr<engine::Template>& tpl, const glm::vec3& position);
    template <class T>
    T* Spawn(const std::shared_ptr<engine::Template>& tpl, const glm::vec3& position,
             const glm::quat& rotation);

    // Returns an instance to its pool: inactive, under the pool's object, at the back of its
    // queue. A second return is ignored. Callers use RecyclableObject::Recycle().
    void Destroy(RecyclableObject* obj);

    // The shared first step of every Spawn: the activated instance's object, after OnSpawn().
    engine::GameObject* SpawnObject(const std::shared_ptr<engine::Template>& tpl);

    // Idle instances by pool name.
    std::unordered_map<std::string, std::deque<engine::Ref<RecyclableObject>>> instantiatedObjects;

private:
    struct KnownTemplate {
        std::weak_ptr<engine::Template> tpl;
        std::string key;
        bool recyclable;
    };
    const std::string* KeyOf(const std::shared_ptr<engine::Template>& tpl);
    RecyclableObject* TakeIdle(const std::string& key);
    void Park(RecyclableObject& obj);

    std::deque<KnownTemplate> known_;  // a deque: KeyOf hands out pointers into it
};

// Recycles every element of `objects` in order, then empties the list. Works on lists of
// pointers or Refs to RecyclableObject kinds; empty elements are skipped.
class PoolExtension {
public:
    template <class List>
    static void Recyle(List& objects) {
        for (auto& obj : objects) {
            if (obj) obj->Recycle();
        }
        objects.clear();
    }
};

// --- template definitions ----------------------------------------------------------------

template <class T>
T* PoolObjects::Spawn(const std::shared_ptr<engine::Template>& tpl) {
    engine::GameObject* go = SpawnObject(tpl);
    if (!go) return nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return go;
    } else {
        return go->GetComponent<T>();
    }
}

template <class T>
T* PoolObjects::Spawn(const std::shared_ptr<engine::Template>& tpl, engine::Transform* parent) {
    engine::GameObject* go = SpawnObject(tpl);
    if (!go) return nullptr;
    engine::Transform& t = go->GetTransform();
    if (parent) t.SetParent(parent);
    t.SetLocalPosition(glm::vec3(0));
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return go;
    } else {
        return go->GetComponent<T>();
    }
}

template <class T>
T* PoolObjects::Spawn(const std::shared_ptr<engine::Template>& tpl, const glm::vec3& position) {
    engine::GameObject* go = SpawnObject(tpl);
    if (!go) return nullptr;
    go->GetTransform().SetPosition(position);
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return go;
    } else {
        return go->GetComponent<T>();
    }
}

template <class T>
T* PoolObjects::Spawn(const std::shared_ptr<engine::Template>& tpl, const glm::vec3& position,
                      const glm::quat& rotation) {
    engine::GameObject* go = SpawnObject(tpl);
    if (!go) return nullptr;
    go->GetTransform().SetPositionAndRotation(position, rotation);
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return go;
    } else {
        return go->GetComponent<T>();
    }
}

}  // namespace KeloExtension
