/*
 * Passes analytics calls on to an owned event store and holds the process-wide service pointer;
 * events held with sent = false wait in the store until Start marks them sent or DiscardHeld drops
 * them.
 */
#include "engine/platform/LocalAnalyticsService.h"

#include <utility>

#include "engine/core/Clock.h"

namespace engine {
namespace {
std::shared_ptr<AnalyticsService>& Installed() {
    static std::shared_ptr<AnalyticsService> service;
    return service;
}
}  // namespace

// Null until SetCurrent installs a service; the caller gets no ownership, so the pointer must not
// be kept across a later SetCurrent.
AnalyticsService* AnalyticsService::Current() {
    return Installed().get();
}

void AnalyticsService::SetCurrent(std::shared_ptr<AnalyticsService> service) {
    Installed() = std::move(service);
}

LocalAnalyticsService::LocalAnalyticsService(std::unique_ptr<AnalyticsEventStore> store)
    : store_(std::move(store)) {
    store_->BeginSession();
}

bool LocalAnalyticsService::Start() {
    store_->MarkAllSent();
    started_ = true;
    return true;
}

void LocalAnalyticsService::Track(const AnalyticsEvent& event) {
    store_->Append(event, Clock::NowUtcMilliseconds(), true);
}

void LocalAnalyticsService::Hold(const AnalyticsEvent& event) {
    store_->Append(event, Clock::NowUtcMilliseconds(), false);
}

void LocalAnalyticsService::SetUser(const std::string& userId, std::int64_t launchCount) {
    store_->SetSessionUser(userId, launchCount);
}

void LocalAnalyticsService::DiscardHeld() {
    store_->DropUnsent();
}

}  // namespace engine
