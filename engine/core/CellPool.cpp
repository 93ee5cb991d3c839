/*
 * Hands out fixed-size cells from free lists, one list per size class, with the link stored in the
 * free cell itself. Allocate pops the head and cuts a new slab when the list is empty; Free pushes
 * the cell back, so the last one freed is the next reused in its class. Large blocks bypass both
 * the lists and `live_`.
 */
#include "engine/core/CellPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define POOL_POISON(p, n) ((void)(p), (void)(n))
#define POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {

constexpr size_t kCellStep = 64;  // cells of 64, 128, 192, ... bytes
constexpr size_t kSlabBytes = 64 << 10;

// Rounds up: 64 bytes give class 1, 65 give class 2.
size_t ClassOf(size_t bytes) {
    return (bytes + kCellStep - 1) / kCellStep;
}

bool TooBig(size_t cls) {
    return cls * kCellStep > kSlabBytes / 4;
}

}  // namespace

void* CellPool::Allocate(size_t bytes) {
    const size_t cls = ClassOf(bytes);
    const size_t cell = cls * kCellStep;
    if (TooBig(cls)) return ::operator new(bytes);
    if (free_.size() <= cls) free_.resize(cls + 1, nullptr);
    if (!free_[cls]) {
        // A new slab, cut into cells of this class in address order.
        slabs_.emplace_back(new char[kSlabBytes]);
        char* base = slabs_.back().get();
        const size_t count = kSlabBytes / cell;
        // Pushed back to front so the list starts at the lowest address. Cells of 192 bytes come
        // 341 to a slab, with 64 bytes left over.
        for (size_t i = count; i-- > 0;) {
            auto* c = reinterpret_cast<FreeCell*>(base + i * cell);
            c->next = free_[cls];
            free_[cls] = c;
            POOL_POISON(reinterpret_cast<char*>(c) + sizeof(FreeCell), cell - sizeof(FreeCell));
        }
    }
    FreeCell* c = free_[cls];
    free_[cls] = c->next;
    POOL_UNPOISON(c, cell);
    ++live_;
    return c;
}

// A cell records no size, so `bytes` must fall in the class it was allocated with, or the cell
// joins the wrong list.
void CellPool::Free(void* p, size_t bytes) {
    const size_t cls = ClassOf(bytes);
    if (TooBig(cls)) {
        ::operator delete(p);
        return;
    }
    auto* c = static_cast<FreeCell*>(p);
    c->next = free_[cls];
    free_[cls] = c;
    // All but the link reads as freed memory to the address sanitizer.
    POOL_POISON(reinterpret_cast<char*>(c) + sizeof(FreeCell), cls * kCellStep - sizeof(FreeCell));
    --live_;
}

}  // namespace engine
