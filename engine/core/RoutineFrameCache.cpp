#include "engine/core/RoutineFrameCache.h"

#include <array>
#include <new>

namespace engine {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are kept

struct FreeFrame {
    FreeFrame* next;
};

struct FrameLists {
    std::array<FreeFrame*, kClasses> heads{};
    std::size_t count = 0;
    ~FrameLists() {
        for (FreeFrame* head : heads) {
            while (head != nullptr) {
                FreeFrame* next = head->next;
                ::operator delete(static_cast<void*>(head));
                head = next;
            }
        }
    }
};

FrameLists& Lists() {
    thread_local FrameLists lists;
    return lists;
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
    auto* free = static_cast<FreeFrame*>(frame);
    free->next = lists.heads[c];
    lists.heads[c] = free;
    ++lists.count;
}

std::size_t RoutineFrameCache::cachedFrames() {
    return Lists().count;
}

}  // namespace engine
