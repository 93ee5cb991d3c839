#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "engine/core/CellPool.h"

namespace engine {

// Where tweens live: a pool of equal-sized cells of their own (CellPool.h), so the tweens a
// frame advances sit next to one another and a tween made after another one died reuses its
// cell instead of asking the heap. Main thread only.
class TweenPool {
public:
    static void* Allocate(size_t bytes) { return CellsOf<TweenPool>().Allocate(bytes); }
    static void Free(void* cell, size_t bytes) { CellsOf<TweenPool>().Free(cell, bytes); }
    // Cells handed out and not yet freed (for tests).
    static size_t LiveCells() { return CellsOf<TweenPool>().LiveCells(); }
};

// The allocator that puts a shared tween (its object and its counts) in the pool.
template <class T>
struct TweenPoolAllocator {
    using value_type = T;
    TweenPoolAllocator() = default;
    template <class U>
    TweenPoolAllocator(const TweenPoolAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(TweenPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { TweenPool::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const TweenPoolAllocator<U>&) const {
        return true;
    }
};

// make_shared for tweens: the tween and its counts in one pool cell.
template <class T, class... Args>
std::shared_ptr<T> MakeTween(Args&&... args) {
    return std::allocate_shared<T>(TweenPoolAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace engine
