/*
 * Drives one game from boot to quit, with one loop pass for each second of play. In a free pass
 * the bot acts, the waiting times are updated, a sample is taken on whole minutes, Observe records
 * openings, and then the session runs one second of frames so the game moves on. In a pass covered
 * by an advertisement only the advertisement and the frames advance. Opening times count from the
 * end of loading, except firstFloorSeconds, which has the boot time added at the end.
 */
#include "tools/balance/BalanceRun.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "app/HeadlessSession.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/gui/EventSystem.h"
#include "engine/platform/TestAdNetwork.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefWorld.h"
#include "game/scene/BattleCtrl.h"
#include "tools/balance/SilentSounds.h"

namespace balance {
namespace {

// Records openings by looking at every floor once a second.
void Observe(BalanceResult& result, double now) {
    // emplace leaves an existing key alone, so each map keeps the first second at which something
    // was seen, however often this runs. The factories must come before the worlds: a world is
    // judged from factoryFinished and so completes in the same second as its last factory.
    for (const auto& [factoryId, factory] : FactoryMgr::Instance().factoryDic) {
        bool finished = true;
        for (const auto& [floorId, floor] : factory->floorDic) {
            if (floor->Lv() <= 0) {
                finished = false;
                continue;
            }
            // emplace has to stay on the left of the &&. The right side is false once a first
            // floor is known, and in the other order no later floor would be recorded.
            if (result.floorOpened.emplace(floorId, now).second && result.firstFloorSeconds < 0) {
                result.firstFloorSeconds = now;
            }
        }
        if (factory->IsUnlock()) {
            result.factoryUnlocked.emplace(factoryId, now);
        }
        if (finished) {
            result.factoryFinished.emplace(factoryId, now);
        }
    }
    result.worldEntered.emplace(FactoryMgr::Instance().CurWorldID(), now);
    for (const auto& [worldId, range] : result.worlds) {
        bool complete = true;
        for (int id = range.first; id <= range.second && complete; ++id) {
            complete = result.factoryFinished.count(id) > 0;
        }
        if (complete) {
            result.worldCompleted.emplace(worldId, now);
        }
    }
}

}  // namespace

std::string FormatDuration(double seconds) {
    if (seconds < 0) {
        return "-";
    }
    // Rounding comes before the choice of unit, so 59.6 gives 1 min 00 s and not 60 s. From an
    // hour up the seconds are dropped: 3725 gives 1 h 02 min.
    const auto total = static_cast<long long>(std::llround(seconds));
    char text[64];
    if (total < 60) {
        std::snprintf(text, sizeof(text), "%lld s", total);
    } else if (total < 3600) {
        std::snprintf(text, sizeof(text), "%lld min %02lld s", total / 60, total % 60);
    } else {
        std::snprintf(text, sizeof(text), "%lld h %02lld min", total / 3600, (total % 3600) / 60);
    }
    return text;
}

void LeaveOutPointerInput(app::HeadlessSession& session) {
    if (engine::EventSystem* events = engine::EventSystem::current()) {
        session.world().RemoveSystem(events);
    }
}

BalanceResult Simulate(const BalanceSettings& settings) {
    const auto wallStart = std::chrono::steady_clock::now();
    BalanceResult result;
    result.settings = settings;
    // The preferences and the seed are set before the session is built, so nothing in it can read
    // an older save or draw from an unseeded generator.
    engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefs>());
    engine::Random::InitState(settings.seed);
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);  // the bot's play is not news

    // The bot measures the economy: the 3-D factory scene would only cost time.
    BattleCtrl::showScene = false;
    app::HeadlessSession session(settings.fps, settings.clockStartMs);
    // The session opens no audio device: its sounds need not be decoded.
    const SilentSounds silence;
    // A failed boot returns a result without samples, which RunBalanceCommand turns into exit code
    // 1. The log level has to be restored on this path too.
    if (!session.Boot("Main")) {
        engine::Log::Error("balance: the game did not reach its Main state");
        engine::Log::SetMinimumLevel(engine::LogLevel::Info);
        return result;
    }
    LeaveOutPointerInput(session);
    for (const auto& [id, world] : RefWorld::cacheMap) {
        result.worlds[id] = {world->StartFactory, world->EndFactory};
    }
    // Play time counts from the end of the loading screen; the first floor from the launch.
    const double bootSeconds = static_cast<double>(session.framesRun()) / settings.fps;
    BalanceBot bot(settings.policy);
    const auto seconds = static_cast<std::int64_t>(settings.hours * 3600.0);
    double noStepRun = 0.0;
    double lastPurchase = 0.0;
    std::int64_t purchasesBefore = 0;
    for (std::int64_t t = 0; t < seconds; ++t) {
        const double now = static_cast<double>(t);
        // A full-screen advertisement covers the game: the player watches it to its end and
        // closes it; those seconds are play time, not free time.
        if (auto* ads = engine::TestAdNetwork::Active(); ads != nullptr && ads->screen()) {
            // A second counts as watching until PressClose succeeds. The continue leaves noStepRun
            // frozen, whereas the gap between purchases is measured from now and so grows across
            // the advertisement.
            if (!ads->PressClose()) {
                result.adSeconds += 1.0;
            }
            session.RunFrames(settings.fps);
            continue;
        }
        bot.Step(now);
        // After collecting and before spending: was there anything the player could buy?
        noStepRun = bot.couldAfford ? 0.0 : noStepRun + 1.0;
        if (noStepRun > result.longestNoStepSeconds) {
            result.longestNoStepSeconds = noStepRun;
            result.longestNoStepEndsAt = now;
        }
        if (bot.purchases != purchasesBefore) {
            purchasesBefore = bot.purchases;
            lastPurchase = now;
        }
        // lastPurchase starts at 0, so the wait before the first purchase counts, as does a wait
        // still open when the run ends.
        if (now - lastPurchase > result.longestBetweenPurchases) {
            result.longestBetweenPurchases = now - lastPurchase;
            result.longestBetweenPurchasesEndsAt = now;
        }
        if (t % 60 == 0) {
            const CurrencyMgr& wallet = CurrencyMgr::Instance();
            result.samples.push_back(
                {now, wallet.Gold(), FactoryMgr::Instance().secondIncome, wallet.Diamond()});
        }
        Observe(result, now);
        result.playedSeconds = now;
        if (settings.stopWhenDone &&
            result.floorOpened.size() == static_cast<std::size_t>(RefFloor::cacheMap.size())) {
            break;
        }
        session.RunFrames(settings.fps);
    }
    // An unreached first floor must stay at -1. Otherwise a floor seen at 2 s after a boot of 160
    // frames at 20 fps becomes 2 + 8 = 10 s.
    if (result.firstFloorSeconds >= 0) {
        result.firstFloorSeconds += bootSeconds;
    }
    result.purchases = bot.purchases;
    result.ceoSteps = bot.ceoSteps;
    result.missionsClaimed = bot.missionsClaimed;
    result.adsWatched = bot.adsWatched;
    session.Quit();
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    result.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}

}  // namespace balance
