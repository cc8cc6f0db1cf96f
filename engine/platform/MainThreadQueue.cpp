/*
 * Collects callbacks in a list that Drain swaps out and runs.
 */
#include "engine/platform/MainThreadQueue.h"

#include <utility>

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) {
        return;
    }
#if HW_HAS_THREADS
    std::lock_guard<std::mutex> lock(mutex_);
#endif
    posted_.push_back(std::move(work));
}

int MainThreadQueue::Drain() {
    {
#if HW_HAS_THREADS
        std::lock_guard<std::mutex> lock(mutex_);
#endif
        if (posted_.empty()) {
            return 0;
        }
        // The lock covers only the swap. Work that posts again can then take the mutex without
        // deadlock, and it lands in posted_, not in the list being walked.
        running_.swap(posted_);
    }
    const int count = static_cast<int>(running_.size());
    for (auto& work : running_) {
        work();
    }
    running_.clear();
    return count;
}

std::size_t MainThreadQueue::pending() const {
#if HW_HAS_THREADS
    std::lock_guard<std::mutex> lock(mutex_);
#endif
    return posted_.size();
}

}  // namespace engine
