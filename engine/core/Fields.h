#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;
class Asset;
class FieldVisitor;

// Names of an enum's values for authored data: specialise with ENGINE_ENUM (at global scope).
struct EnumEntry {
    const char* name;
    int value;
};
template <class E>
struct EnumInfo;  // static std::span<const EnumEntry> Entries();

#define ENGINE_ENUM(E, ...)                                                    \
    template <>                                                                \
    struct engine::EnumInfo<E> {                                               \
        static std::span<const engine::EnumEntry> Entries() {                  \
            static const engine::EnumEntry entries[] = {__VA_ARGS__};          \
            return entries;                                                    \
        }                                                                      \
    }

// Type-erased access to a list field.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual size_t Size() const = 0;
    virtual void Resize(size_t n) = 0;
    virtual void VisitElement(size_t index, FieldVisitor& visitor) = 0;
};

// Type-erased access to a nested plain record (a struct with a Fields(FieldVisitor&) member).
class RecordAccess {
public:
    virtual ~RecordAccess() = default;
    virtual void Visit(FieldVisitor& visitor) = 0;
};

// Type-erased access to a Ref<T> field: references an object or component in the same file.
struct ObjectRefAccess {
    void* field;                                   // the Ref<T>
    bool (*assign)(void* field, Object* target);   // false when target is not a T
    Object* (*get)(const void* field);
    const std::type_info* type;                    // T
    bool wantsComponent;                           // T is a Component (or an interface)
    bool wantsGameObject;
};

// Type-erased access to a shared asset field (std::shared_ptr<T>, T an Asset).
struct AssetRefAccess {
    void* field;
    bool (*assign)(void* field, const std::shared_ptr<Asset>& asset);  // false on a type mismatch
    std::shared_ptr<Asset> (*get)(const void* field);
    const std::type_info* type;
};

// Visits the authored fields of a component or record. A field name of nullptr means "the
// value itself" (used for list elements). Implementations: the JSON loader, the validator.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Value(const char* name, bool& v) = 0;
    virtual void Value(const char* name, int32_t& v) = 0;
    virtual void Value(const char* name, int64_t& v) = 0;
    virtual void Value(const char* name, float& v) = 0;
    virtual void Value(const char* name, double& v) = 0;
    virtual void Value(const char* name, std::string& v) = 0;
    virtual void Value(const char* name, glm::vec2& v) = 0;
    virtual void Value(const char* name, glm::vec3& v) = 0;
    virtual void Value(const char* name, glm::vec4& v) = 0;
    virtual void Value(const char* name, glm::quat& v) = 0;  // authored as Euler degrees or xyzw
    virtual void Value(const char* name, Color& v) = 0;      // authored as "#RRGGBB[AA]"
    virtual void Enum(const char* name, int& value, std::span<const EnumEntry> entries) = 0;
    virtual void List(const char* name, ListAccess& list) = 0;
    virtual void Record(const char* name, RecordAccess& record) = 0;
    virtual void ObjectRef(const char* name, const ObjectRefAccess& ref) = 0;
    virtual void AssetRef(const char* name, const AssetRefAccess& ref) = 0;

    // The one entry point used by Fields(): v("speed", speed);
    template <class T>
    void operator()(const char* name, T& field);
};

// --- dispatch ------------------------------------------------------------------------------

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) { t.Fields(v); };

template <class T>
class VectorAccess final : public ListAccess {
public:
    explicit VectorAccess(std::vector<T>& v) : v_(v) {}
    size_t Size() const override { return v_.size(); }
    void Resize(size_t n) override { v_.resize(n); }
    void VisitElement(size_t index, FieldVisitor& visitor) override;

private:
    std::vector<T>& v_;
};

template <class T>
class NestedAccess final : public RecordAccess {
public:
    explicit NestedAccess(T& r) : r_(r) {}
    void Visit(FieldVisitor& visitor) override { r_.Fields(visitor); }

private:
    T& r_;
};

template <class T>
ObjectRefAccess MakeObjectRefAccess(Ref<T>& ref);
template <class T>
AssetRefAccess MakeAssetRefAccess(std::shared_ptr<T>& ptr);

template <class T>
void FieldVisitor::operator()(const char* name, T& field) {
    if constexpr (std::is_enum_v<T>) {
        int value = static_cast<int>(field);
        Enum(name, value, EnumInfo<T>::Entries());
        field = static_cast<T>(value);
    } else if constexpr (IsVector<T>::value) {
        VectorAccess<typename T::value_type> access(field);
        List(name, access);
    } else if constexpr (IsRef<T>::value) {
        ObjectRef(name, MakeObjectRefAccess(field));
    } else if constexpr (IsSharedPtr<T>::value) {
        AssetRef(name, MakeAssetRefAccess(field));
    } else if constexpr (HasFields<T>) {
        NestedAccess<T> access(field);
        Record(name, access);
    } else {
        Value(name, field);
    }
}

template <class T>
void VectorAccess<T>::VisitElement(size_t index, FieldVisitor& visitor) {
    if constexpr (std::is_same_v<T, bool>) {
        bool b = v_[index];
        visitor(nullptr, b);
        v_[index] = b;
    } else {
        visitor(nullptr, v_[index]);
    }
}

}  // namespace engine

// --- access adaptors (need the complete Object and Asset types) ---------------------------

#include "engine/core/Asset.h"

namespace engine {

class GameObject;

template <class T>
ObjectRefAccess MakeObjectRefAccess(Ref<T>& ref) {
    ObjectRefAccess a;
    a.field = &ref;
    a.assign = [](void* field, Object* target) -> bool {
        T* typed = dynamic_cast<T*>(target);
        if (!typed && target) return false;
        *static_cast<Ref<T>*>(field) = Ref<T>(typed);
        return true;
    };
    a.get = [](const void* field) -> Object* {
        T* t = static_cast<const Ref<T>*>(field)->Get();
        if constexpr (std::is_base_of_v<Object, T>) {
            return t;
        } else {
            return dynamic_cast<Object*>(t);
        }
    };
    a.type = &typeid(T);
    a.wantsGameObject = std::is_same_v<T, GameObject>;
    a.wantsComponent = !a.wantsGameObject;
    return a;
}

template <class T>
AssetRefAccess MakeAssetRefAccess(std::shared_ptr<T>& ptr) {
    static_assert(std::is_base_of_v<Asset, T>, "shared_ptr fields must point at assets");
    AssetRefAccess a;
    a.field = &ptr;
    a.assign = [](void* field, const std::shared_ptr<Asset>& asset) -> bool {
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed && asset) return false;
        *static_cast<std::shared_ptr<T>*>(field) = std::move(typed);
        return true;
    };
    a.get = [](const void* field) -> std::shared_ptr<Asset> { return *static_cast<const std::shared_ptr<T>*>(field); };
    a.type = &typeid(T);
    return a;
}

}  // namespace engine
