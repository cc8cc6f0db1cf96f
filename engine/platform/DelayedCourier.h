#pragma once
// DelayedCourier: runs callbacks after a delay, the way an outside SDK answers a request some
// time later. In Thread form a worker thread waits out the delay and runs the callback on its
// own thread (exactly what a real SDK does, so receivers must marshal to the main thread);
// in Timer form — the only form of a build without threads — the main thread's Update runs
// the callbacks whose time has come.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/Threading.h"

namespace engine {

class DelayedCourier {
public:
    enum class Form { Thread, Timer };

    explicit DelayedCourier(Form form);
    ~DelayedCourier();  // waits for the worker; undelivered callbacks are dropped
    DelayedCourier(const DelayedCourier&) = delete;
    DelayedCourier& operator=(const DelayedCourier&) = delete;

    Form form() const { return form_; }
    // Runs `callback` once `seconds` have passed (0: as soon as possible, never inside Send).
    void Send(float seconds, std::function<void()> callback);
    // Main thread, every frame (Timer form: advances its clock and delivers).
    void Update(float seconds);
    // Callbacks not delivered yet.
    std::size_t pending() const;

private:
    struct Parcel {
        double due;  // seconds on this courier's clock
        std::uint64_t order;
        std::function<void()> callback;
    };
    struct Worker;

    Form form_;
    double now_ = 0.0;  // Timer form's clock
    std::uint64_t sent_ = 0;
    std::vector<Parcel> parcels_;  // Timer form
    std::vector<Parcel> due_;      // scratch of Update
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine
