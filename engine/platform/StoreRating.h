#pragma once
// StoreRating: the native "rate this game" dialog. Desktop has no store: the call is logged
// and counted, and a test or tool can install its own handler.

#include <functional>

namespace engine {

class StoreRating {
public:
    // Opens the store's rating dialog (here: runs the handler, or logs).
    static void RequestReview();
    static void SetHandler(std::function<void()> handler);
    static int requestCount();
};

}  // namespace engine
