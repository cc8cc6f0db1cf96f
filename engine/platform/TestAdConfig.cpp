/*
 * Turns text settings into fields of the test ad configuration. SetPair cuts a pair at its first
 * equals sign and passes both halves to Set, which picks a branch by key, checks the value and
 * only then stores it. A rejected setting returns false with a message in error; an accepted one
 * leaves error untouched. Normalize then fits the delivery mode to the build and the fill rate to
 * its range.
 */
#include "engine/platform/TestAdConfig.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/platform/Threading.h"

namespace engine {
namespace {

// The whole text has to be consumed, so "1.5s" fails, as does empty text. The finite check is
// needed because from_chars accepts "inf" and "nan". On failure out keeps its old value.
bool ParseFloat(std::string_view text, float& out) {
    float value = 0.0f;
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

bool ParseSeconds(std::string_view text, float& out) {
    float value = 0.0f;
    if (!ParseFloat(text, value) || value < 0.0f || value > 3600.0f) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace

// The views point at string literals, so they stay valid for good. A code such as AlreadyUsed
// gives "other", which Set does not take back.
std::string_view FailName(const std::optional<AdErrorCode>& code) {
    if (!code) {
        return "none";
    }
    switch (*code) {
        case AdErrorCode::NoFill:
            return "nofill";
        case AdErrorCode::NetworkError:
            return "network";
        case AdErrorCode::InternalError:
            return "internal";
        default:
            return "other";
    }
}

bool TestAdConfig::Set(std::string_view key, std::string_view value, std::string& error) {
    // Returns false so that a branch can report and leave in one statement. Setting fill to 2
    // reads: ad fill: "2" is not a fill rate from 0 to 1.
    auto bad = [&](std::string_view expected) {
        error = "ad " + std::string(key) + ": \"" + std::string(value) + "\" is not " +
                std::string(expected);
        return false;
    };
    float number = 0.0f;
    if (key == "latency" || key == "length" || key == "interclose" || key == "init") {
        // The conditional below selects the field to assign, with interclose as its last arm. A
        // key added to the test above needs its own arm, or its value lands in
        // interstitialCloseSeconds.
        if (!ParseSeconds(value, number)) {
            return bad("a number of seconds from 0 to 3600");
        }
        (key == "latency"  ? latencySeconds
         : key == "length" ? creativeSeconds
         : key == "init"   ? initSeconds
                           : interstitialCloseSeconds) = number;
        return true;
    }
    if (key == "fill") {
        if (!ParseFloat(value, number) || number < 0.0f || number > 1.0f) {
            return bad("a fill rate from 0 to 1");
        }
        fillRate = number;
        return true;
    }
    if (key == "fail") {
        if (value == "none") {
            failLoads.reset();
        } else if (value == "nofill") {
            failLoads = AdErrorCode::NoFill;
        } else if (value == "network") {
            failLoads = AdErrorCode::NetworkError;
        } else if (value == "internal") {
            failLoads = AdErrorCode::InternalError;
        } else {
            return bad("none, nofill, network or internal");
        }
        return true;
    }
    if (key == "failshow") {
        if (value != "0" && value != "1") {
            return bad("0 or 1");
        }
        failShow = value == "1";
        return true;
    }
    if (key == "delivery") {
        if (value == "thread") {
            delivery = Delivery::Thread;
        } else if (value == "timer") {
            delivery = Delivery::Timer;
        } else {
            return bad("thread or timer");
        }
        // Without thread support this turns a request for thread back into Timer, and Set still
        // reports success.
        Normalize();
        return true;
    }
    if (key == "demo") {
        if (value != "none" && value != "rewarded" && value != "interstitial" &&
            value != "banner") {
            return bad("none, rewarded, interstitial or banner");
        }
        demo = value == "none" ? std::string() : std::string(value);
        return true;
    }
    if (key == "seed") {
        // Parsing as unsigned rejects a minus sign, and a number too large for the type fails too.
        unsigned parsed = 0;
        const auto* end = value.data() + value.size();
        const auto result = std::from_chars(value.data(), end, parsed);
        if (result.ec != std::errc() || result.ptr != end) {
            return bad("a whole number");
        }
        seed = parsed;
        return true;
    }
    error = "ad: unknown setting \"" + std::string(key) +
            "\" (latency, fill, length, interclose, init, fail, failshow, delivery, seed, demo)";
    return false;
}

bool TestAdConfig::SetPair(std::string_view pair, std::string& error) {
    // Only the first sign splits, so any later one stays in the value.
    const auto equals = pair.find('=');
    if (equals == std::string_view::npos) {
        error = "ad: \"" + std::string(pair) + "\" is not KEY=VALUE";
        return false;
    }
    return Set(pair.substr(0, equals), pair.substr(equals + 1), error);
}

void TestAdConfig::Normalize() {
#if !HW_HAS_THREADS
    delivery = Delivery::Timer;
#endif
    // Set already checks this range; the clamp catches a rate written straight to the field.
    fillRate = std::clamp(fillRate, 0.0f, 1.0f);
}

}  // namespace engine
