#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Small objects made and dropped all the time (tweens, routine frames) live in slabs of
// equal-sized cells, one size class per 64 bytes: one made after another one died reuses its
// cell instead of asking the heap, and the live ones sit next to one another. Blocks too big for
// a cell go to the heap. Main thread only; never shrinks. Freed cells read as freed memory to
// the address sanitizer.
class CellPool {
public:
    void* Allocate(size_t bytes);
    void Free(void* cell, size_t bytes);
    // Cells handed out and not yet freed (for tests).
    size_t LiveCells() const { return live_; }

private:
    struct FreeCell {
        FreeCell* next;
    };
    std::vector<FreeCell*> free_;                 // per size class
    std::vector<std::unique_ptr<char[]>> slabs_;  // owned for the pool's life
    size_t live_ = 0;
};

// The pool of one kind of object, made on first use and kept for the program's life (so it
// outlives every handle, even ones in static storage).
template <class Kind>
CellPool& CellsOf() {
    static CellPool* pool = new CellPool;
    return *pool;
}

}  // namespace engine
