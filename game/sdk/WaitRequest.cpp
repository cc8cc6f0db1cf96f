#include "game/sdk/WaitRequest.h"

#include <cmath>

namespace VornGames::Bundles::Internal {

const char* RequestTypeName(RequestType type) {
    switch (type) {
        case RequestType::Inter:
            return "Inter";
        case RequestType::Reward:
            return "Reward";
        case RequestType::Banner:
            return "Banner";
    }
    return "Inter";
}

void WaitRequest::AddFailTime() {
    // Counted from now: a wait that has already run out (a failure reported late) adds nothing.
    if (waitTime < 0.0f) {
        waitTime = 0.0f;
    }
    // Capped at 256 s so a network down for hours still retries every few minutes.
    const int exponent = RequestCount < 9 ? RequestCount - 1 : 8;
    waitTime += RequestCount == 0 ? 0.0f : std::ldexp(1.0f, exponent);
    ++RequestCount;
}

}  // namespace VornGames::Bundles::Internal
