/*
 * Replaces the global operator new and delete so that allocations through them bump one atomic
 * counter and, on a thread with an AllocationTrace alive, also save their call stack. The memory
 * itself comes from malloc and goes back through free. The trace's constructor empties the shared
 * table and switches recording on; its destructor switches it off and prints the stacks in groups.
 */
#include "bench/common/AllocCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::atomic<std::uint64_t> g_allocations{0};

// Fixed storage for traced stacks: tracing must not allocate what it watches.
constexpr int kMaxTraced = 400;
constexpr int kDepth = 24;
struct TracedStack {
    void* frames[kDepth];
    int depth;
    std::size_t size;
};
TracedStack g_traced[kMaxTraced];
int g_tracedCount = 0;
thread_local bool t_tracing = false;
// Set while backtrace runs, so an allocation made inside it is not recorded in turn.
thread_local bool t_inTrace = false;

void Record(std::size_t size) {
    if (!t_tracing || t_inTrace || g_tracedCount >= kMaxTraced) {
        return;
    }
    t_inTrace = true;
    TracedStack& s = g_traced[g_tracedCount++];
    s.depth = backtrace(s.frames, kDepth);
    s.size = size;
    t_inTrace = false;
}

bool SameStack(const TracedStack& a, const TracedStack& b) {
    // Depths are compared first, so memcmp reads only frames that were filled in.
    return a.depth == b.depth &&
           std::memcmp(a.frames, b.frames, sizeof(void*) * static_cast<std::size_t>(a.depth)) == 0;
}

}  // namespace

namespace bench {

std::uint64_t AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

AllocationTrace::AllocationTrace(std::FILE* out) : out_(out) {
    void* warm[4];
    backtrace(warm, 4);  // loads the unwinder now, outside the recording
    g_tracedCount = 0;
    t_tracing = true;
}

AllocationTrace::~AllocationTrace() {
    t_tracing = false;
    const int count = g_tracedCount;
    bool printed[kMaxTraced] = {};
    std::fprintf(out_, "== %d allocations traced%s\n", count,
                 count >= kMaxTraced ? " (the first ones only)" : "");
    // For stacks A, B, A the first pass prints A with a count of 2 and marks both, the second
    // prints B, and the third is skipped.
    for (int i = 0; i < count; ++i) {
        if (printed[i]) {
            continue;
        }
        int same = 0;
        for (int j = i; j < count; ++j) {
            if (!printed[j] && SameStack(g_traced[i], g_traced[j])) {
                printed[j] = true;
                ++same;
            }
        }
        std::fprintf(out_, "-- %d x %zu bytes\n", same, g_traced[i].size);
        // backtrace_symbols_fd writes straight to the descriptor, so buffered text must go out
        // first or the group's heading could land after its frames.
        std::fflush(out_);
        // Skip the hook's own frames (Record, operator new).
        const int skip = std::min(2, g_traced[i].depth);
        backtrace_symbols_fd(g_traced[i].frames + skip, g_traced[i].depth - skip, fileno(out_));
    }
    std::fflush(out_);
}

int TracedFramesRequested() {
    const char* value = std::getenv("HW_ALLOC_TRACE");
    // Unset, non-numeric and negative values all give 0.
    return value ? std::max(0, std::atoi(value)) : 0;
}

}  // namespace bench

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Record(size);
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Record(size);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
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
