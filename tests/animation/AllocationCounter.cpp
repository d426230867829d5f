/*
 * Replaces the global allocation functions with malloc and free and totals a thread's allocations
 * while a counter object lives on it; each object reports the growth since its construction, so
 * counters may nest.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local size_t gAllocations = 0;
thread_local int gCounting = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (gCounting) ++gAllocations;
    // malloc(0) may return null, which would pass for exhaustion here, so size zero asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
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

CountAllocations::CountAllocations() : _start(gAllocations) {
    ++gCounting;
}
CountAllocations::~CountAllocations() {
    --gCounting;
}
size_t CountAllocations::Count() const {
    return gAllocations - _start;
}
