#include "engine/tween/TweenPool.h"

#include <new>
#include <vector>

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

struct FreeCell {
    FreeCell* next;
};

struct Pool {
    std::vector<FreeCell*> free;                 // per size class
    std::vector<std::unique_ptr<char[]>> slabs;  // owned for the program's life
    size_t live = 0;
};

Pool& ThePool() {
    static Pool* pool = new Pool;  // outlives every tween handle, even ones in static storage
    return *pool;
}

size_t ClassOf(size_t bytes) {
    return (bytes + kCellStep - 1) / kCellStep;
}

}  // namespace

void* TweenPool::Allocate(size_t bytes) {
    const size_t cls = ClassOf(bytes);
    const size_t cell = cls * kCellStep;
    if (cell > kSlabBytes / 4) return ::operator new(bytes);  // no tween is this big
    Pool& pool = ThePool();
    if (pool.free.size() <= cls) pool.free.resize(cls + 1, nullptr);
    if (!pool.free[cls]) {
        // A new slab, cut into cells of this class in address order.
        pool.slabs.emplace_back(new char[kSlabBytes]);
        char* base = pool.slabs.back().get();
        const size_t count = kSlabBytes / cell;
        for (size_t i = count; i-- > 0;) {
            auto* c = reinterpret_cast<FreeCell*>(base + i * cell);
            c->next = pool.free[cls];
            pool.free[cls] = c;
            POOL_POISON(reinterpret_cast<char*>(c) + sizeof(FreeCell), cell - sizeof(FreeCell));
        }
    }
    FreeCell* c = pool.free[cls];
    pool.free[cls] = c->next;
    POOL_UNPOISON(c, cell);
    ++pool.live;
    return c;
}

void TweenPool::Free(void* p, size_t bytes) {
    const size_t cls = ClassOf(bytes);
    if (cls * kCellStep > kSlabBytes / 4) {
        ::operator delete(p);
        return;
    }
    Pool& pool = ThePool();
    auto* c = static_cast<FreeCell*>(p);
    c->next = pool.free[cls];
    pool.free[cls] = c;
    // A freed cell reads as freed memory to the address sanitizer (all but its link).
    POOL_POISON(reinterpret_cast<char*>(c) + sizeof(FreeCell), cls * kCellStep - sizeof(FreeCell));
    --pool.live;
}

size_t TweenPool::LiveCells() {
    return ThePool().live;
}

}  // namespace engine
