/*
 * Runs callbacks after a delay, either on a worker thread that sleeps until the earliest is due,
 * or inside Update. The worker goes by the steady clock, while the other form has its own clock,
 * now_, moved only by the seconds passed to Update. Both order callbacks by due time, then by
 * order of sending. Destroying the courier drops those still waiting.
 */
#include "engine/platform/DelayedCourier.h"

#include <algorithm>
#include <utility>

#if HW_HAS_THREADS
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace engine {

#if HW_HAS_THREADS
struct DelayedCourier::Worker {
    using SteadyClock = std::chrono::steady_clock;
    struct Item {
        SteadyClock::time_point due;
        std::uint64_t order;
        std::function<void()> callback;
    };

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::vector<Item> items;
    bool stopping = false;
    // Declared last so that the mutex, wake and items exist before Run starts using them.
    std::thread thread;

    Worker() : thread([this] { Run(); }) {}
    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Set under the mutex, or Run could test it, miss the notify and then sleep for good.
            stopping = true;
        }
        wake.notify_all();
        // Waits for a callback in progress, so a callback must not destroy its own courier.
        thread.join();
    }

    void Add(float seconds, std::uint64_t order, std::function<void()> callback) {
        const auto due = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                  std::chrono::duration<double>(seconds));
        {
            std::lock_guard<std::mutex> lock(mutex);
            items.push_back({due, order, std::move(callback)});
        }
        // Also cuts short a timed wait, since the new item may be due before the one Run is
        // waiting for.
        wake.notify_all();
    }

    void Run() {
        std::unique_lock<std::mutex> lock(mutex);
        while (!stopping) {
            if (items.empty()) {
                wake.wait(lock);
                continue;
            }
            auto next =
                std::min_element(items.begin(), items.end(), [](const Item& a, const Item& b) {
                    return a.due != b.due ? a.due < b.due : a.order < b.order;
                });
            if (next->due > SteadyClock::now()) {
                // A copy: the wait unlocks, and an Add meanwhile may move the items.
                const SteadyClock::time_point due = next->due;
                wake.wait_until(lock, due);
                continue;
            }
            // Moved out and erased before unlocking, because an Add during the call may move the
            // items. The callback runs unlocked so that it can call Send without deadlock.
            std::function<void()> callback = std::move(next->callback);
            items.erase(next);
            lock.unlock();
            callback();  // on this worker thread, like an SDK's own thread
            lock.lock();
        }
    }
};
#else
struct DelayedCourier::Worker {};
#endif

DelayedCourier::DelayedCourier(Form form) : form_(form) {
#if HW_HAS_THREADS
    if (form_ == Form::Thread) {
        worker_ = std::make_unique<Worker>();
    }
#else
    // Without threads, a courier asked for Thread delivers only when Update is called.
    form_ = Form::Timer;
#endif
}

// Defined here because destroying worker_ needs the complete Worker type.
DelayedCourier::~DelayedCourier() = default;

void DelayedCourier::Send(float seconds, std::function<void()> callback) {
    if (!callback) {
        return;
    }
    // A negative delay counts as zero: due at once on the worker, or at the next Update.
    seconds = std::max(seconds, 0.0f);
    const std::uint64_t order = sent_++;
#if HW_HAS_THREADS
    if (worker_) {
        worker_->Add(seconds, order, std::move(callback));
        return;
    }
#endif
    parcels_.push_back({now_ + seconds, order, std::move(callback)});
}

void DelayedCourier::Update(float seconds) {
    if (worker_ || parcels_.empty()) {
        now_ += seconds;
        return;
    }
    now_ += seconds;
    // Take out what is due first: a callback may send new parcels.
    auto firstLater = std::stable_partition(parcels_.begin(), parcels_.end(),
                                            [this](const Parcel& p) { return p.due <= now_; });
    due_.clear();
    std::move(parcels_.begin(), firstLater, std::back_inserter(due_));
    parcels_.erase(parcels_.begin(), firstLater);
    // With now_ at 2, a parcel due at 1.0 runs before one due at 1.5 even if it was sent later.
    std::sort(due_.begin(), due_.end(), [](const Parcel& a, const Parcel& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Parcel& parcel : due_) {
        parcel.callback();
    }
    due_.clear();
}

// Counts only what is waiting; a callback is taken off its list before it runs.
std::size_t DelayedCourier::pending() const {
#if HW_HAS_THREADS
    if (worker_) {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        return worker_->items.size();
    }
#endif
    return parcels_.size();
}

}  // namespace engine
