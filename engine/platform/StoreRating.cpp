/*
 * Counts every rating request, then passes it to the installed handler or, without one, writes a
 * log line.
 */
#include "engine/platform/StoreRating.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}
int requests = 0;
}  // namespace

void StoreRating::RequestReview() {
    // Counted first, so a handler that reads requestCount finds its own request included.
    ++requests;
    if (Handler()) {
        Handler()();
    } else {
        Log::Info("StoreRating: review requested (no store on this platform)");
    }
}

void StoreRating::SetHandler(std::function<void()> handler) {
    Handler() = std::move(handler);
}

int StoreRating::requestCount() {
    return requests;
}

}  // namespace engine
