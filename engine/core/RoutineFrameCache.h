#pragma once
// RoutineFrameCache: where routine (coroutine) frames live. A routine that ends gives its frame
// back to a free list of its size class, and the next routine of that size reuses it, so
// effects that start a short routine every few frames (a text that hides itself after two
// seconds) allocate nothing once the game has run a while. Frames above the largest class go
// to the heap as usual.
//
// The free lists are shared by every thread (behind a lock) and live until the process ends.

#include <cstddef>

namespace engine {

class RoutineFrameCache {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* frame, std::size_t size) noexcept;

    // Frames kept for reuse (tests).
    static std::size_t cachedFrames();
};

}  // namespace engine
