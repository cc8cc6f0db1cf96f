/*
 * Holds the one ad network the process uses and names ad formats and error codes for display.
 * SetCurrent replaces the slot that Current and Shared read.
 */
#include "engine/platform/AdNetwork.h"

#include <utility>

namespace engine {
namespace {
std::shared_ptr<AdNetwork>& Installed() {
    // Built on first use, so a call from another static initialiser finds it ready.
    static std::shared_ptr<AdNetwork> network;
    return network;
}
}  // namespace

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::Banner:
            return "Banner";
    }
    return "Unknown";
}

std::string_view AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::InternalError:
            return "internal error";
        case AdErrorCode::InvalidRequest:
            return "invalid request";
        case AdErrorCode::NetworkError:
            return "network error";
        case AdErrorCode::NoFill:
            return "no fill";
        case AdErrorCode::AlreadyUsed:
            return "ad not ready";
    }
    return "unknown error";
}

AdNetwork* AdNetwork::Current() {
    // Borrowed: the pointer lasts only while a shared_ptr owns the network. Hold the result of
    // Shared to keep it across a SetCurrent.
    return Installed().get();
}

std::shared_ptr<AdNetwork> AdNetwork::Shared() {
    return Installed();
}

void AdNetwork::SetCurrent(std::shared_ptr<AdNetwork> network) {
    Installed() = std::move(network);
}

}  // namespace engine
