#pragma once
// MainThreadQueue: hands work from any thread to the main thread. Outside services (the ad
// network's SDK) call back from their own threads; their callbacks are posted here and run,
// in the order posted, when the main thread drains the queue once per frame.
//
//   queue.Post([this] { OnLoaded(); });   // any thread
//   queue.Drain();                         // main thread, every frame

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/platform/Threading.h"
#if HW_HAS_THREADS
#include <mutex>
#endif

namespace engine {

class MainThreadQueue {
public:
    // Queues `work` for the main thread; safe from any thread.
    void Post(std::function<void()> work);
    // Runs everything posted so far, in order; work posted while draining waits for the
    // next call. Returns how many ran. Main thread only.
    int Drain();
    std::size_t pending() const;

private:
#if HW_HAS_THREADS
    mutable std::mutex mutex_;
#endif
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> running_;  // kept between drains: no steady allocation
};

}  // namespace engine
