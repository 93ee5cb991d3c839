#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace KeloExtension {

namespace detail {
// "[Kelo Extension] " + the class name (the registered type name, else the C++ name without
// its namespaces).
std::string AutoSingletonObjectName(const std::type_info& type);
}  // namespace detail

// A service object that comes into being on first use: T::Ins() creates a persistent object
// named "[Kelo Extension] <class>" carrying a new T when there is none (or the last one was
// destroyed). Instances placed in a scene by hand are not registered, and SetUp is never called
// for this kind. Needs a running Runtime; without one Ins() returns nullptr.
template <class T>
class AutoInstantiateSingletonKelo : public engine::Behaviour {
public:
    static T* Ins() {
        if (T* t = instance.Get(); t && !t->GetGameObject().IsDestroying()) return t;
        if (!engine::Runtime::Exists()) return nullptr;
        engine::GameObject& go = engine::GameObject::Create(detail::AutoSingletonObjectName(typeid(T)));
        T* created = go.AddComponent<T>();
        engine::SceneManager::DontDestroyOnLoad(go);
        instance = engine::Ref<T>(created);
        return created;
    }
    // Whether an instance exists, without creating one.
    static bool Exists() {
        T* t = instance.Get();
        return t && !t->GetGameObject().IsDestroying();
    }

private:
    static inline engine::Ref<T> instance;
};

}  // namespace KeloExtension
