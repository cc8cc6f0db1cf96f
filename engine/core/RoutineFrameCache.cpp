#include "engine/core/RoutineFrameCache.h"

#include <array>
#include <mutex>
#include <new>

namespace engine {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are kept

struct FreeFrame {
    FreeFrame* next;
};

struct FrameLists {
    std::mutex lock;  // routines may end on another thread than the one that made them
    std::array<FreeFrame*, kClasses> heads{};
    std::size_t count = 0;
};

// Never destroyed: routines held by objects that outlive main() still give their frames back
// while the program exits. The kept frames stay reachable through it.
FrameLists& Lists() {
    static FrameLists* lists = new FrameLists;
    return *lists;
}

// 1..64 -> 0, 65..128 -> 1, ...
std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kGranule;
}

}  // namespace

void* RoutineFrameCache::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        return ::operator new(size);
    }
    FrameLists& lists = Lists();
    const std::lock_guard<std::mutex> guard(lists.lock);
    if (FreeFrame* frame = lists.heads[c]) {
        lists.heads[c] = frame->next;
        --lists.count;
        return frame;
    }
    return ::operator new((c + 1) * kGranule);
}

void RoutineFrameCache::Release(void* frame, std::size_t size) noexcept {
    if (frame == nullptr) {
        return;
    }
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    FrameLists& lists = Lists();
    const std::lock_guard<std::mutex> guard(lists.lock);
    auto* free = static_cast<FreeFrame*>(frame);
    free->next = lists.heads[c];
    lists.heads[c] = free;
    ++lists.count;
}

std::size_t RoutineFrameCache::cachedFrames() {
    FrameLists& lists = Lists();
    const std::lock_guard<std::mutex> guard(lists.lock);
    return lists.count;
}

}  // namespace engine
