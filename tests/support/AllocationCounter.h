#pragma once
// Counts heap allocations for the tests and the benchmarks, so that either can check that a frame of
// play allocates nothing. Every form of operator new counts (plain, array, nothrow, aligned), and so
// does the C allocator (malloc, calloc, realloc, the aligned ones) of every library in the process; the
// replacements live in AllocationCounter.cpp, linked into every test and benchmark binary, and
// everything else only includes this header.
#include <cstddef>
#include <cstdint>

// The whole process, every thread: what a benchmark of a frame with its engine threads reports.
class AllocCounter {
public:
    // Allocations (operator new and malloc alike) since the program started, and the bytes asked for.
    static uint64_t Allocations();
    static uint64_t Bytes();

    // Allocations made while a scope is alive.
    class Scope {
    public:
        Scope() : _start(Allocations()) {}
        uint64_t Count() const { return Allocations() - _start; }

    private:
        uint64_t _start;
    };
};

// This thread only, while the object is alive: a test's count is not disturbed by what other threads
// (an audio device, a test server) allocate meanwhile.
class CountAllocations {
public:
    CountAllocations();
    CountAllocations(const CountAllocations&) = delete;
    CountAllocations& operator=(const CountAllocations&) = delete;
    size_t Count() const;

private:
    size_t _start;
};
