/*
 * Simulates an ad network whose units load, show and close on configured timings, with results
 * sent to the unit's listener through the courier. A Unit is a thin handle that forwards to the
 * network with a shared UnitCore, whose state runs from Idle through Loading and Loaded to Showing
 * and back. The one full-screen ad lives in screen_ and showing_, which ShowUnit sets together and
 * FinishFullScreen clears together. Update has to be called regularly, since it drives both the
 * courier and the ad's clock. Banners skip Showing and are tracked by bannerShown_ instead.
 */
#include "engine/platform/TestAdNetwork.h"

#include <atomic>
#include <cmath>
#include <utility>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {

int TestAdScreen::SecondsLeft() const {
    const float left = length - elapsed;
    // Rounds up, so 14.2 seconds left reads 15. The small tolerance stops float error from adding
    // a second: 14.00005 reads 14, not 15. It also means the last 0.0001 seconds already read 0.
    return left <= 0.0f ? 0 : static_cast<int>(std::ceil(left - 1e-4f));
}

// States of an ad object; written by the courier's thread when a load answers.
enum class UnitState : int { Idle, Loading, Loaded, Showing };

// Held by shared pointer because messages in flight capture it: listener and state stay alive even
// if the Unit is destroyed before the answer arrives.
struct TestAdNetwork::UnitCore {
    AdFormat format;
    std::string unitId;
    AdListener listener;  // set before the first load; read by callbacks in flight
    std::atomic<UnitState> state{UnitState::Idle};
};

class TestAdNetwork::Unit final : public AdUnit {
public:
    Unit(TestAdNetwork& network, std::shared_ptr<UnitCore> core)
        : network_(network), core_(std::move(core)) {}
    AdFormat format() const override { return core_->format; }
    void SetListener(AdListener listener) override { core_->listener = std::move(listener); }
    void Load() override { network_.LoadUnit(core_); }
    void Show() override { network_.ShowUnit(core_); }
    void Hide() override { network_.HideUnit(core_); }

private:
    // A plain reference, so the network has to outlive the units it created.
    TestAdNetwork& network_;
    std::shared_ptr<UnitCore> core_;
};

namespace {

DelayedCourier::Form FormOf(TestAdConfig& config) {
    config.Normalize();
    return config.delivery == TestAdConfig::Delivery::Thread ? DelayedCourier::Form::Thread
                                                             : DelayedCourier::Form::Timer;
}

AdError LoadError(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::NoFill:
            return {code, "No fill: no ad to show for this request."};
        case AdErrorCode::NetworkError:
            return {code, "Network error: the ad request timed out."};
        default:
            return {AdErrorCode::InternalError, "Internal error: the ad server did not answer."};
    }
}

void PauseGameAudio(bool paused) {
    AudioMixer::Instance().SetPaused(paused);
}

}  // namespace

// FormOf normalises config_ in place, and fills_ takes its seed from there, so the class has to
// declare config_ ahead of both.
TestAdNetwork::TestAdNetwork(TestAdConfig config)
    : config_(std::move(config)), courier_(FormOf(config_)), fills_(config_.seed) {}

// An ad still on screen has paused the game's audio, and FinishFullScreen will no longer run to
// resume it.
TestAdNetwork::~TestAdNetwork() {
    if (screen_) {
        PauseGameAudio(false);
    }
}

// Null when the current network is of another type.
TestAdNetwork* TestAdNetwork::Active() {
    return dynamic_cast<TestAdNetwork*>(Current());
}

void TestAdNetwork::SetView(std::unique_ptr<TestAdView> view) {
    view_ = std::move(view);
}

void TestAdNetwork::Initialize(std::function<void()> done) {
    courier_.Send(config_.initSeconds, std::move(done));
}

std::unique_ptr<AdUnit> TestAdNetwork::CreateAd(AdFormat format, const std::string& unitId) {
    auto core = std::make_shared<UnitCore>();
    core->format = format;
    core->unitId = unitId;
    return std::make_unique<Unit>(*this, std::move(core));
}

std::string TestAdNetwork::TestUnitId(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstitial:
            return "testads-interstitial-0001";
        case AdFormat::Rewarded:
            return "testads-rewarded-0001";
        case AdFormat::Banner:
            return "testads-banner-0001";
    }
    return {};
}

void TestAdNetwork::OpenMediationTestSuite() {
    Log::Info("TestAds: mediation test suite: 1 adapter (TestAds, test mode), all formats ready");
}

void TestAdNetwork::LoadUnit(const std::shared_ptr<UnitCore>& core) {
    const UnitState state = core->state.load();
    if (state == UnitState::Loading || state == UnitState::Showing) {
        return;  // one request at a time; a showing ad loads again once closed
    }
    // A unit that was already Loaded also gets here, and cannot be shown again until the new
    // answer arrives.
    core->state = UnitState::Loading;
    ++stats_.loads;
    // The outcome is drawn now, on the calling thread, so runs repeat with the same seed.
    std::optional<AdErrorCode> failure = config_.failLoads;
    if (!failure) {
        std::uniform_real_distribution<float> draw(0.0f, 1.0f);
        // With a rate of 0.3, a draw of 0.5 is no fill. Draws stay below 1, so a rate of 0 never
        // fills. A full rate or an injected failure takes no draw and leaves the random sequence
        // where it was.
        if (config_.fillRate < 1.0f && draw(fills_) >= config_.fillRate) {
            failure = AdErrorCode::NoFill;
        }
    }
    // Counted when the load is requested, so the totals run ahead of the listener by the latency.
    failure ? ++stats_.failures : ++stats_.fills;
    courier_.Send(config_.latencySeconds, [core, failure] {
        if (failure) {
            core->state = UnitState::Idle;
            if (core->listener.failedToLoad) {
                core->listener.failedToLoad(LoadError(*failure));
            }
            return;
        }
        // The state changes before the listener runs, so code reacting to the callback finds the
        // unit Loaded rather than still Loading.
        core->state = UnitState::Loaded;
        if (core->listener.loaded) {
            core->listener.loaded();
        }
    });
}

void TestAdNetwork::ShowUnit(const std::shared_ptr<UnitCore>& core) {
    auto fail = [&](AdErrorCode code, std::string message) {
        courier_.Send(0.0f, [core, error = AdError{code, std::move(message)}] {
            if (core->listener.failedToShow) {
                core->listener.failedToShow(error);
            }
        });
    };
    if (core->format == AdFormat::Banner) {
        // A banner that is not loaded, or comes while another is up, is ignored without a
        // callback. Banner shows are not added to the shows count either.
        if (core->state.load() == UnitState::Loaded && !bannerShown_) {
            bannerShown_ = core;
            if (view_) {
                view_->ShowBanner([this] { ClickBanner(); });
            }
        }
        return;
    }
    if (core->state.load() != UnitState::Loaded) {
        fail(AdErrorCode::AlreadyUsed, "The ad is not ready to be shown.");
        return;
    }
    // Being refused here leaves the unit Loaded, so it can be shown once the other ad has closed.
    // Only the injected failure below uses the ad up, and its flag clears only when a show gets
    // that far.
    if (screen_) {
        fail(AdErrorCode::InternalError, "Another full-screen ad is on screen.");
        return;
    }
    if (config_.failShow) {
        config_.failShow = false;
        core->state = UnitState::Idle;  // the ad is spent
        fail(AdErrorCode::InternalError, "Internal error: the ad could not be presented.");
        return;
    }
    core->state = UnitState::Showing;
    ++stats_.shows;
    TestAdScreen screen;
    screen.format = core->format;
    screen.length = config_.creativeSeconds;
    screen_ = screen;
    showing_ = core;
    PauseGameAudio(true);
    if (view_) {
        view_->Open(*screen_, [this] { PressClose(); });
    }
    courier_.Send(0.0f, [core] {
        if (core->listener.opened) {
            core->listener.opened();
        }
    });
}

void TestAdNetwork::HideUnit(const std::shared_ptr<UnitCore>& core) {
    if (core->format != AdFormat::Banner) {
        return;
    }
    if (bannerShown_ == core) {
        bannerShown_.reset();
        if (view_) {
            view_->HideBanner();
        }
    }
    core->state = UnitState::Idle;  // a hidden banner must be loaded again
}

void TestAdNetwork::ClickBanner() {
    if (!bannerShown_) {
        return;
    }
    // The message holds its own pointer to the banner, so the click is still reported if the
    // banner is hidden first.
    courier_.Send(0.0f, [core = bannerShown_] {
        if (core->listener.opened) {
            core->listener.opened();
        }
    });
}

void TestAdNetwork::Update(float unscaledSeconds) {
    courier_.Update(unscaledSeconds);
    if (!screen_) {
        return;
    }
    TestAdScreen& screen = *screen_;
    screen.elapsed += unscaledSeconds;
    if (screen.format == AdFormat::Rewarded) {
        // The rewardEarned test makes this happen once per ad. For a rewarded ad the close button
        // appears only together with the reward.
        if (screen.CountdownDone() && !screen.rewardEarned) {
            screen.rewardEarned = true;
            screen.closeVisible = true;
            ++stats_.rewards;
            courier_.Send(0.0f, [core = showing_] {
                if (core->listener.earnedReward) {
                    core->listener.earnedReward();
                }
            });
        }
    } else if (screen.elapsed >= config_.interstitialCloseSeconds || screen.CountdownDone()) {
        // Whichever comes first: with a 15 second creative and a 5 second delay the button shows
        // at 5, with a 3 second creative at 3.
        screen.closeVisible = true;
    }
    if (view_) {
        view_->Refresh(screen);
    }
}

// The user's way out: refused until the button is visible, and not counted as early even if an
// interstitial's countdown is still running.
bool TestAdNetwork::PressClose() {
    if (!screen_ || !screen_->closeVisible) {
        return false;
    }
    FinishFullScreen(false);
    return true;
}

bool TestAdNetwork::CloseFullScreen() {
    if (!screen_) {
        return false;
    }
    // This path ignores the button, so it judges for itself: a rewarded ad is early without its
    // reward, an interstitial before its countdown ends. Closing an interstitial at 6 of 15
    // seconds counts as early here, though not through PressClose.
    const bool early =
        screen_->format == AdFormat::Rewarded ? !screen_->rewardEarned : !screen_->CountdownDone();
    FinishFullScreen(early);
    return true;
}

void TestAdNetwork::FinishFullScreen(bool early) {
    if (early) {
        ++stats_.closedEarly;
    }
    // Callers must have checked screen_, because core is used without a null test. Screen and
    // state are cleared before the closed message is sent, so a listener can load or show the next
    // ad from it.
    std::shared_ptr<UnitCore> core = std::move(showing_);
    screen_.reset();
    core->state = UnitState::Idle;
    PauseGameAudio(false);
    if (view_) {
        view_->Close();
    }
    courier_.Send(0.0f, [core] {
        if (core->listener.closed) {
            core->listener.closed();
        }
    });
}

}  // namespace engine
