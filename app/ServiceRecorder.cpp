/*
 * Listens in on three of the game's service slots: Attach keeps the handlers it finds and installs
 * ones that note each call and pass it on. Detach, which the destructor also runs, puts the kept
 * handlers back, and Drain hands out the notes and starts afresh.
 */
#include "app/ServiceRecorder.h"

#include <utility>

#include "game/framework/GameServices.h"

namespace app {

struct ServiceRecorder::Saved {
    decltype(GameServices::showTip) showTip;
    decltype(GameServices::openWindow) openWindow;
    decltype(GameServices::designEvent) designEvent;
};

ServiceRecorder::ServiceRecorder() = default;

ServiceRecorder::~ServiceRecorder() {
    Detach();
}

void ServiceRecorder::Attach() {
    // A second round would wrap the recorder's own handlers and note each call twice.
    if (attached_) {
        return;
    }
    GameServices& slots = GameServices::Get();
    saved_ = std::make_unique<Saved>(Saved{slots.showTip, slots.openWindow, slots.designEvent});
    // The handler holds `this`, so the recorder must stay in place while attached.
    slots.showTip = [this, inner = saved_->showTip](const std::string& text) {
        record_.tips.push_back(text);
        inner(text);
    };
    slots.openWindow = [this, inner = saved_->openWindow](const std::string& name) {
        record_.windows.push_back(name);
        inner(name);
    };
    slots.designEvent = [this, inner = saved_->designEvent](const std::string& name) {
        record_.events.push_back(name);
        inner(name);
    };
    attached_ = true;
}

void ServiceRecorder::Detach() {
    if (!attached_) {
        return;
    }
    GameServices& slots = GameServices::Get();
    slots.showTip = std::move(saved_->showTip);
    slots.openWindow = std::move(saved_->openWindow);
    slots.designEvent = std::move(saved_->designEvent);
    saved_.reset();
    attached_ = false;
}

ServiceRecorder::Record ServiceRecorder::Drain() {
    return std::exchange(record_, Record{});
}

}  // namespace app
