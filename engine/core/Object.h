#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class FieldVisitor;

// Base of every engine object that a Ref can point at: game objects, components and assets.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the process; never reused.
    uint64_t InstanceId() const { return id_; }
    const std::shared_ptr<LifeToken>& Life() const { return life_; }

private:
    std::shared_ptr<LifeToken> life_;
    uint64_t id_;
};

template <class T>
Ref<T>::Ref(T* object) {
    if (object) {
        const Object* base;
        if constexpr (std::is_base_of_v<Object, T>) {
            base = object;
        } else {
            base = dynamic_cast<const Object*>(object);  // an interface implemented by an object
        }
        if (!base) return;
        life_ = base->Life();
        ptr_ = object;
    }
}

// Casts a reference (dynamic_cast semantics; empty when the type does not match).
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace engine
