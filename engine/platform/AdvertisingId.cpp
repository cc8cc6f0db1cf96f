/*
 * Answers each request before it returns, from one process-wide provider or, when none is
 * installed, with a default-constructed answer.
 */
#include "engine/platform/AdvertisingId.h"

#include <utility>

namespace engine {
namespace {
AdvertisingId::Provider& Installed() {
    static AdvertisingId::Provider provider;
    return provider;
}
}  // namespace

void AdvertisingId::Request(const std::function<void(const AdvertisingIdAnswer&)>& callBack) {
    // The provider runs even when callBack is empty.
    const AdvertisingIdAnswer answer = Installed() ? Installed()() : AdvertisingIdAnswer{};
    if (callBack) {
        callBack(answer);
    }
}

void AdvertisingId::SetProvider(Provider provider) {
    Installed() = std::move(provider);
}

}  // namespace engine
