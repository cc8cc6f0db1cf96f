#pragma once
// AdNetwork: what the game needs of an advertising network with mediation — start it, make
// one ad object per format and unit, load and show them, and hear back through callbacks.
//
// A real network's SDK calls its listeners from threads of its own, so callers must treat
// every AdListener call as coming from any thread (the game's ad handler posts each one to
// the main thread). The repository ships TestAdNetwork, which behaves like a network's test
// mode; a real network would be one more implementation, installed with SetCurrent.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class AdFormat { Interstitial, Rewarded, Banner };

// The error codes networks report for a failed load or show.
enum class AdErrorCode {
    InternalError = 0,   // the network's own fault
    InvalidRequest = 1,  // a bad unit identifier or request
    NetworkError = 2,    // no connection, a timeout
    NoFill = 3,          // no advertisement to give right now
    AlreadyUsed = 4,     // show asked of an ad that was shown already or never loaded
};

struct AdError {
    AdErrorCode code = AdErrorCode::InternalError;
    std::string message;
};

std::string_view AdFormatName(AdFormat format);
// "no fill", "network error", ... for logs and messages.
std::string_view AdErrorCodeName(AdErrorCode code);

// The callbacks of one ad object. Any of them may be called from any thread.
struct AdListener {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void()> opened;  // full screen shown, or a banner clicked
    std::function<void()> closed;
    std::function<void(const AdError&)> failedToShow;
    std::function<void()> earnedReward;  // rewarded only: watched to the end
};

// One ad object of a format and unit.
class AdUnit {
public:
    virtual ~AdUnit() = default;
    virtual AdFormat format() const = 0;
    virtual void SetListener(AdListener listener) = 0;
    // Starts a load; the listener hears loaded or failedToLoad.
    virtual void Load() = 0;
    // Full-screen formats: shows the loaded ad (failedToShow when none is loaded).
    // Banner: shows the loaded strip at the bottom of the screen.
    virtual void Show() = 0;
    // Banner: takes the strip away (a new one must be loaded). Full screen: nothing.
    virtual void Hide() = 0;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    // The network's short name, given with every advertisement analytics event.
    virtual std::string_view Name() const = 0;
    // Starts the SDK; `done` is called (from any thread) once it is ready for loads.
    virtual void Initialize(std::function<void()> done) = 0;
    virtual std::unique_ptr<AdUnit> CreateAd(AdFormat format, const std::string& unitId) = 0;
    // The network's published sample unit of a format.
    virtual std::string TestUnitId(AdFormat format) const = 0;
    // The mediation test screen (lists the adapters); may be a log line.
    virtual void OpenMediationTestSuite() = 0;
    // Main thread, every frame, with the unscaled frame time: timers, the creative on screen.
    virtual void Update(float unscaledSeconds) { (void)unscaledSeconds; }
    // A full-screen ad is on screen now.
    virtual bool IsShowingFullScreen() const { return false; }
    // The back key (Esc on the desktop) while a full-screen ad shows: networks close it.
    virtual void OnBackKey() {}

    // The network the game uses; null until one is installed.
    static AdNetwork* Current();
    static std::shared_ptr<AdNetwork> Shared();
    static void SetCurrent(std::shared_ptr<AdNetwork> network);
};

}  // namespace engine
