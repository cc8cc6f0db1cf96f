#pragma once
// Counts heap allocations made through the global operator new, so benchmarks can report
// allocations per iteration. Link the `bench_alloc` object library to activate the counting.
//
// To find where a frame allocates, a benchmark can also record the call stacks of the next
// allocations (AllocationTrace) and print them grouped by stack; resolve the printed
// "binary(+offset)" frames with `addr2line -f -C -e binary offset...`.

#include <cstdint>
#include <cstdio>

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

// Records the call stacks of the allocations made on this thread while alive (up to a few
// hundred; the recording itself allocates nothing), and prints them grouped by stack, most
// frequent first, when destroyed.
class AllocationTrace {
public:
    explicit AllocationTrace(std::FILE* out = stderr);
    ~AllocationTrace();
    AllocationTrace(const AllocationTrace&) = delete;
    AllocationTrace& operator=(const AllocationTrace&) = delete;

private:
    std::FILE* out_;
};

// The number of frames HW_ALLOC_TRACE asks a benchmark to trace after its timing (0 = none).
int TracedFramesRequested();

}  // namespace bench
