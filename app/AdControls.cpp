/*
 * Drives a test ad network from script words and reports ad state and ad events as JSON. Play
 * needs both an active test network and an initialised AdsHandler; it turns one word into a call
 * on the network, the game or the ad manager, and steps the session where an effect needs frames
 * to arrive. WriteDump reads the same objects without running a frame. WriteDump and ResetDumpMark
 * share one event mark, so a reset has to come before the first dump that should leave out older
 * events.
 */
#include "app/AdControls.h"

#include <cmath>

#include "app/HeadlessSession.h"
#include "app/JsonWriter.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/platform/TestAdNetwork.h"
#include "game/framework/GameServices.h"
#include "game/sdk/AdManager.h"
#include "game/sdk/AdsHandler.h"

namespace app::AdControls {
namespace {

using VornGames::AdManager;
using VornGames::Bundles::Internal::AdsHandler;
using VornGames::Bundles::Internal::RequestType;

// Counted in frames, not wall time: at 60 fps `wait` gives up after 3600 frames. The refusal text
// in Play spells out 60 s, so change both together.
constexpr double kMaxLoadWait = 60.0;

// Highest event id a dump has already passed. It lives as long as the process, so a second run in
// the same process goes on from the old mark unless ResetDumpMark is called.
std::int64_t& DumpMark() {
    static std::int64_t lastId = 0;
    return lastId;
}

// Null until the handler exists and its start-up has succeeded; callers take null to mean that
// advertising is off.
AdsHandler* Handler() {
    return AdsHandler::HasInstance() && AdsHandler::Instance().isInitSuccess()
               ? &AdsHandler::Instance()
               : nullptr;
}

// Any kind other than reward or inter is answered as banner; AdLineCheck accepts just those three
// words for `wait`.
bool Loaded(AdsHandler& handler, const std::string& kind) {
    if (kind == "reward") {
        return handler.IsRewardADReady();
    }
    return kind == "inter" ? handler.IsInterstitialADReady() : handler.IsBannerLoad();
}

std::string Watch(HeadlessSession& session, engine::TestAdNetwork& network) {
    const engine::TestAdScreen* screen = network.screen();
    if (screen == nullptr) {
        return "no advertisement is on screen";
    }
    // The creative's length plus ten seconds of slack, rounded up to a whole frame: 15 s at 60 fps
    // gives 1500 frames. The loop fetches the screen anew on each pass, because a frame may take
    // the advertisement away.
    const auto limit = static_cast<std::int64_t>(
        std::ceil((network.config().creativeSeconds + 10.0) * session.fps()));
    for (std::int64_t i = 0; i < limit && network.screen() && !network.screen()->closeVisible;
         ++i) {
        session.RunFrames(1);
    }
    session.RunFrames(1);  // the reward reaches the game before the player can close
    if (!network.PressClose()) {
        return "the advertisement's close button did not appear";
    }
    // One more frame, so the game can react to the close before the next script line.
    session.RunFrames(1);
    return {};
}

// The first match wins: a loaded format reads "loaded" even while another request for it is under
// way.
const char* State(const AdsHandler& handler, RequestType type, bool loaded) {
    if (loaded) {
        return "loaded";
    }
    if (handler.IsLoading(type)) {
        return "waiting";
    }
    if (handler.IsRequested(type)) {
        return "requested";
    }
    return handler.networkReady() ? "idle" : "starting";
}

// A format without a request reports zero wait and zero failures; a wait that has run below zero
// is written as 0.
void Format(JsonWriter& w, const char* key, const AdsHandler& handler, RequestType type,
            bool loaded) {
    const auto* request = handler.FindRequest(type);
    w.Key(key);
    w.BeginObject();
    w.Key("state");
    w.Value(State(handler, type, loaded));
    w.Key("wait");
    w.Value(request ? std::max(request->waitTime, 0.0f) : 0.0f);
    w.Key("failures");
    w.Value(request ? request->RequestCount : 0);
    w.EndObject();
}

}  // namespace

bool CoversScreen() {
    const engine::AdNetwork* network = engine::AdNetwork::Current();
    return network != nullptr && network->IsShowingFullScreen();
}

std::string Play(const std::string& word, const std::string& value, HeadlessSession& session) {
    engine::TestAdNetwork* network = engine::TestAdNetwork::Active();
    AdsHandler* handler = Handler();
    if (network == nullptr || handler == nullptr) {
        return "advertising is off (no test ad network running)";
    }
    if (word == "watch") {
        return Watch(session, *network);
    }
    if (word == "close") {
        if (!network->CloseFullScreen()) {
            return "no advertisement is on screen";
        }
        session.RunFrames(1);
        return {};
    }
    if (word == "wait") {
        const auto limit = static_cast<std::int64_t>(kMaxLoadWait * session.fps());
        // A kind that has already loaded costs no frame.
        for (std::int64_t i = 0; i < limit && !Loaded(*handler, value); ++i) {
            session.RunFrames(1);
        }
        return Loaded(*handler, value) ? std::string()
                                       : "no " + value + " advertisement loaded within 60 s";
    }
    if (word == "inter") {
        // An empty answer here means only that the game was asked, not that an interstitial came
        // up.
        GameServices::Get().showInterstitialAD();
        return {};
    }
    if (word == "banner") {
        value == "show" ? AdManager::Instance().ShowBannerAD()
                        : AdManager::Instance().HideBannerAD();
        return {};
    }
    std::string error;
    // Any other word is taken as a settings key of the running network; a refused key or value
    // comes back as the error text.
    return network->config().Set(word, value, error) ? std::string() : error;
}

void WriteDump(JsonWriter& w) {
    w.Key("ads");
    const AdsHandler* handler = Handler();
    const engine::TestAdNetwork* network = engine::TestAdNetwork::Active();
    if (handler == nullptr) {
        w.Value("off");
    } else {
        w.BeginObject();
        w.Key("network");
        w.Value(handler->SDK_NAME());
        Format(w, "inter", *handler, RequestType::Inter, handler->IsInterstitialADReady());
        Format(w, "reward", *handler, RequestType::Reward, handler->IsRewardADReady());
        Format(w, "banner", *handler, RequestType::Banner, handler->IsBannerLoad());
        w.Key("bannerShown");
        w.Value(network != nullptr && network->bannerVisible());
        // Without a manager the key is left out rather than written as false.
        if (AdManager::HasInstance()) {
            w.Key("interReady");
            w.Value(AdManager::Instance().isReadyInterTime);
        }
        w.Key("screen");
        if (const engine::TestAdScreen* screen = network ? network->screen() : nullptr) {
            w.BeginObject();
            w.Key("format");
            w.Value(engine::AdFormatName(screen->format));
            w.Key("secondsLeft");
            w.Value(screen->SecondsLeft());
            w.Key("closeVisible");
            w.Value(screen->closeVisible);
            w.EndObject();
        } else {
            w.Value("none");
        }
        w.EndObject();
    }
    w.Key("adEvents");
    w.BeginArray();
    // The array is written in any case; it stays empty when the current service is not the local
    // one.
    if (auto* local =
            dynamic_cast<engine::LocalAnalyticsService*>(engine::AnalyticsService::Current())) {
        for (const engine::StoredEvent& stored : local->store().ReadAll()) {
            if (stored.id > DumpMark() && stored.event.kind == engine::AnalyticsKind::Ad) {
                w.Value(stored.event.name);
            }
            // The mark passes events of every kind, not just ads. This relies on ascending ids: a
            // lower id read after a higher one would be skipped.
            DumpMark() = std::max(DumpMark(), stored.id);
        }
    }
    w.EndArray();
}

void ResetDumpMark() {
    DumpMark() = 0;
    if (auto* local =
            dynamic_cast<engine::LocalAnalyticsService*>(engine::AnalyticsService::Current())) {
        // Takes the last event as the newest, so the store has to return ascending ids.
        const auto stored = local->store().ReadAll();
        DumpMark() = stored.empty() ? 0 : stored.back().id;
    }
}

}  // namespace app::AdControls
