#pragma once

#include <memory>
#include <type_traits>

namespace engine {

class Object;

// Shared by an object and every reference to it; cleared when the object is destroyed.
struct LifeToken {
    Object* object = nullptr;
};

// A reference to an engine object (a GameObject, a Component or an asset) that never dangles:
// once the object is destroyed it reads as empty. Copyable; costs one shared pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object);  // defined in Object.h, which knows how to reach the token

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : life_(other.Token()), ptr_(other.Raw()) {}

    // The object, or nullptr once it has been destroyed (or was never set).
    T* Get() const { return life_ && life_->object ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { life_.reset(), ptr_ = nullptr; }

    template <class U>
    bool operator==(const Ref<U>& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // Internals for conversions.
    const std::shared_ptr<LifeToken>& Token() const { return life_; }
    T* Raw() const { return ptr_; }

private:
    std::shared_ptr<LifeToken> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
