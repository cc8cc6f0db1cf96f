#pragma once
// Counts heap allocations made through the global operator new, so benchmarks can report
// allocations per iteration. Link the `bench_alloc` object library to activate the counting.

#include <cstdint>

namespace bench {

// Allocations made since the process started (all threads).
std::uint64_t AllocationCount();

// Counts the allocations made while alive.
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - start_; }

private:
    std::uint64_t start_;
};

}  // namespace bench
