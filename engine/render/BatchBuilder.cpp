/*
 * Sorts a frame's instances into batches in two passes. Add finds or creates the batch for its
 * key, counts the instance and remembers its matrix pointer; Finish turns the counts into offsets
 * and copies each matrix to its place. Begin must come before the first Add, since stamp_ starts
 * at 0 and blank slots would then count as taken.
 */
#include "engine/render/BatchBuilder.h"

#include <functional>

namespace engine {

namespace {
size_t HashOf(const void* mesh, const void* material, uint32_t flags) {
    size_t h = std::hash<const void*>()(mesh) * 0x9E3779B97F4A7C15ull;
    h ^= std::hash<const void*>()(material) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
    return h ^ (flags * 0xBF58476D1CE4E5B9ull);
}
}  // namespace

void BatchBuilder::Begin() {
    if (++stamp_ == 0) {  // wrapped: forget every slot for real
        for (Slot& s : table_) s.stamp = 0;
        stamp_ = 1;
    }
    items_.clear();
    batches_.clear();
}

void BatchBuilder::Grow() {
    std::vector<Slot> old = std::move(table_);
    // New slots carry stamp 0, which Begin never leaves in stamp_, so they read as empty.
    table_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    const size_t mask = table_.size() - 1;
    for (const Slot& s : old) {
        if (s.stamp != stamp_) continue;
        size_t i = HashOf(s.mesh, s.material, s.flags) & mask;
        while (table_[i].stamp == stamp_) i = (i + 1) & mask;
        table_[i] = s;
    }
}

uint32_t BatchBuilder::FindOrAdd(const Mesh* mesh, const Material* material, uint32_t flags) {
    // Growing before the probe keeps an empty slot available, so the loop below ends. With 64
    // slots, the 33rd batch gives 66 > 64 and doubles the table.
    if ((batches_.size() + 1) * 2 > table_.size()) Grow();
    const size_t mask = table_.size() - 1;
    for (size_t i = HashOf(mesh, material, flags) & mask;; i = (i + 1) & mask) {
        Slot& s = table_[i];
        if (s.stamp != stamp_) {
            s = {mesh, material, flags, stamp_, static_cast<uint32_t>(batches_.size())};
            DrawBatch b;
            b.mesh = mesh;
            b.material = material;
            b.castShadows = (flags & 1) != 0;
            b.receiveShadows = (flags & 2) != 0;
            batches_.push_back(b);
            return s.batch;
        }
        if (s.mesh == mesh && s.material == material && s.flags == flags) return s.batch;
    }
}

void BatchBuilder::Add(const Mesh* mesh, const Material* material, bool castShadows, bool receiveShadows,
                       const glm::mat4* matrix, float distance) {
    uint32_t flags = (castShadows ? 1u : 0u) | (receiveShadows ? 2u : 0u);
    uint32_t batch = FindOrAdd(mesh, material, flags);
    DrawBatch& b = batches_[batch];
    // A count of 0 marks a new batch, whose distance is not yet meaningful.
    if (b.count == 0 || distance < b.distance) b.distance = distance;
    ++b.count;
    items_.push_back({batch, matrix});
}

void BatchBuilder::Finish(std::vector<DrawBatch>& out, std::vector<glm::mat4>& instances) {
    uint32_t next = static_cast<uint32_t>(instances.size());
    cursor_.resize(batches_.size());
    for (size_t i = 0; i < batches_.size(); ++i) {
        batches_[i].first = next;
        cursor_[i] = next;
        next += batches_[i].count;
    }
    instances.resize(next);
    // With 10 instances already present and counts 2 and 3, the cursors start at 10 and 12; each
    // batch keeps its Add order.
    for (const Item& item : items_) instances[cursor_[item.batch]++] = *item.matrix;
    out.insert(out.end(), batches_.begin(), batches_.end());
}

}  // namespace engine
