/*
 * Validates one `ad` line by its text alone: fixed words are matched here, and anything else is
 * tried as a setting of the test network.
 */
#include "app/AdLineCheck.h"

#include "engine/platform/TestAdConfig.h"

namespace app::AdLineCheck {

std::string Check(const std::string& word, const std::string& value) {
    if (word == "watch" || word == "close" || word == "inter") {
        return value.empty() ? std::string() : "ad " + word + " takes no value";
    }
    if (word == "wait") {
        return value == "reward" || value == "inter" || value == "banner"
                   ? std::string()
                   : "ad wait needs reward, inter or banner, not \"" + value + "\"";
    }
    if (word == "banner") {
        return value == "show" || value == "hide"
                   ? std::string()
                   : "ad banner needs show or hide, not \"" + value + "\"";
    }
    // Caught before the settings below, so the message can point to the command line.
    if (word == "delivery") {
        return "ad delivery is chosen at start-up (--ad delivery=thread|timer)";
    }
    // A throwaway configuration: Set does the real parsing, and no running network is touched.
    engine::TestAdConfig scratch;
    std::string error;
    if (value.empty()) {
        return "ad " + word + " needs a value";
    }
    return scratch.Set(word, value, error) ? std::string() : error;
}

}  // namespace app::AdLineCheck
