/*
 * Feeds the field kinds not handled inline into FieldHasher's running value through Mix, making
 * the hash depend on visiting order.
 */
#include "engine/core/FieldHash.h"

#include <cstring>
#include <functional>
#include <string_view>

#include "engine/core/Asset.h"

namespace engine {

void FieldHasher::Floats(const float* f, int n) {
    for (int i = 0; i < n; ++i) {
        uint32_t bits;
        // Compares bit patterns, so 0.0 and -0.0 differ while an unchanged NaN hashes the same.
        std::memcpy(&bits, f + i, sizeof bits);
        Mix(bits);
    }
}

void FieldHasher::Value(const char*, double& v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Mix(bits);
}

void FieldHasher::Value(const char*, std::string& v) {
    Mix(v.size());
    Mix(std::hash<std::string_view>()(v));
}

void FieldHasher::List(const char*, ListAccess& list) {
    const size_t n = list.Size();
    // Mixing the length first keeps adjacent lists {1},{2,3} and {1,2},{3} from feeding identical
    // sequences.
    Mix(n);
    for (size_t i = 0; i < n; ++i) list.VisitElement(i, *this);
}

void FieldHasher::ObjectRef(const char*, const ObjectRefAccess& ref) {
    Mix(reinterpret_cast<uintptr_t>(ref.get(ref.field)));
}

void FieldHasher::AssetRef(const char*, const AssetRefAccess& ref) {
    // Only the address counts; edits inside the asset leave this contribution unchanged.
    Mix(reinterpret_cast<uintptr_t>(ref.get(ref.field).get()));
}

}  // namespace engine
