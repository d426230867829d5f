#pragma once
// Counts heap allocations made on this thread while a CountAllocations object is alive; the test
// binary replaces the global operator new to do it.
#include <cstddef>

class CountAllocations {
public:
    CountAllocations();
    ~CountAllocations();
    CountAllocations(const CountAllocations&) = delete;
    CountAllocations& operator=(const CountAllocations&) = delete;
    size_t Count() const;

private:
    size_t _start;
};
