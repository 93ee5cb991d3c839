#pragma once

#include <cstdint>

#include "engine/core/Fields.h"

namespace engine {

// A 64-bit hash of everything an object exposes through Fields() (values, list contents,
// referenced objects and assets by identity). Cheap enough to ask each frame, to notice that
// any authored value changed without a setter to say so. Allocates nothing.
class FieldHasher final : public FieldVisitor {
public:
    uint64_t value = 0xcbf29ce484222325ull;

    void Value(const char*, bool& v) override { Mix(v ? 1 : 2); }
    void Value(const char*, int32_t& v) override { Mix(static_cast<uint64_t>(static_cast<int64_t>(v))); }
    void Value(const char*, int64_t& v) override { Mix(static_cast<uint64_t>(v)); }
    void Value(const char*, float& v) override { Floats(&v, 1); }
    void Value(const char*, double& v) override;
    void Value(const char*, std::string& v) override;
    void Value(const char*, glm::vec2& v) override { Floats(&v.x, 2); }
    void Value(const char*, glm::vec3& v) override { Floats(&v.x, 3); }
    void Value(const char*, glm::vec4& v) override { Floats(&v.x, 4); }
    void Value(const char*, glm::quat& v) override { Floats(&v.x, 4); }
    void Value(const char*, Color& v) override { Floats(&v.r, 4); }
    void Enum(const char*, int& value, std::span<const EnumEntry>) override {
        Mix(static_cast<uint64_t>(value));
    }
    void List(const char*, ListAccess& list) override;
    void Record(const char*, RecordAccess& record) override { record.Visit(*this); }
    void ObjectRef(const char*, const ObjectRefAccess& ref) override;
    void AssetRef(const char*, const AssetRefAccess& ref) override;

    void Mix(uint64_t v) { value = (value ^ v) * 0x100000001B3ull; }
    void Floats(const float* f, int n);
};

// The hash of one object's fields.
template <class T>
uint64_t HashFields(T& object) {
    FieldHasher h;
    object.Fields(h);
    return h.value;
}

}  // namespace engine
