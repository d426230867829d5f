#pragma once
// Counts heap allocations of the whole benchmark binary, so a benchmark can assert that a frame
// allocates nothing. The global operator new/delete overrides live in AllocCounter.cpp, the one
// translation unit of the binary that defines them; benchmarks only include this header.
#include <cstdint>

class AllocCounter {
public:
    // Calls of any operator new (plain, array, nothrow, aligned) since the program started.
    static uint64_t allocations();
    static uint64_t bytes();

    // Allocations made while a scope is alive.
    class Scope {
    public:
        Scope() : _start(allocations()) {}
        uint64_t count() const { return allocations() - _start; }

    private:
        uint64_t _start;
    };
};
