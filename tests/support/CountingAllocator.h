#pragma once

// Replaces the program's allocator with one that counts the allocations made on a thread while
// that thread asks it to. Include from exactly one source file of a program (a test or a
// benchmark that checks a frame allocates nothing).
#include <cstdlib>
#include <new>

namespace counting_allocator {
inline thread_local bool counting = false;
inline thread_local long allocations = 0;

// Counts the allocations made on this thread while alive.
class Scope {
public:
    Scope() : before_(allocations) { counting = true; }
    ~Scope() { counting = false; }
    long Count() const { return allocations - before_; }

private:
    long before_;
};
}  // namespace counting_allocator

// The compiler sees malloc behind new and free behind delete, which is the point here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (counting_allocator::counting) ++counting_allocator::allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (counting_allocator::counting) ++counting_allocator::allocations;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept {
    return operator new(n, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
