#pragma once
// TestAdConfig: how the test ad network behaves — load latency, fill rate, the length of the
// test creative, failures to inject, and whether callbacks come from a worker thread or from
// a main-thread timer. The SDK bundle's settings give the defaults; the command line
// (--ad KEY=VALUE) and the QA driver (ad KEY VALUE) change single values with Set.

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/AdNetwork.h"

namespace engine {

struct TestAdConfig {
    enum class Delivery { Thread, Timer };

    float latencySeconds = 1.0f;            // a load answers this long after it was asked for
    float fillRate = 1.0f;                  // share of loads that fill, 0..1
    float creativeSeconds = 15.0f;          // the creative's countdown
    float interstitialCloseSeconds = 5.0f;  // an interstitial's close button appears after this
    float initSeconds = 0.5f;               // the SDK's own start
    // Every load fails with this code while set (a network outage, an empty inventory).
    std::optional<AdErrorCode> failLoads;
    bool failShow = false;  // the next show fails (then the flag clears)
    Delivery delivery = Delivery::Thread;
    unsigned seed = 1;  // the fill draws: the same seed, the same fills
    // QA and screenshots: the game shows an ad of this format as soon as one has loaded
    // ("" none, or rewarded | interstitial | banner).
    std::string demo;

    // Sets one value by name: latency, fill, length, interclose, init (seconds or 0..1),
    // fail (none | nofill | network | internal), failshow (0 | 1), delivery (thread | timer),
    // seed, demo (none | rewarded | interstitial | banner). False, with `error` set, for an unknown
    // key or a bad value (nothing changes).
    bool Set(std::string_view key, std::string_view value, std::string& error);
    // "key=value" form of Set.
    bool SetPair(std::string_view pair, std::string& error);

    // Values this build cannot honour are brought into range (no threads: Timer).
    void Normalize();
};

// The injected failure's name ("none", "nofill", ...).
std::string_view FailName(const std::optional<AdErrorCode>& code);

}  // namespace engine
