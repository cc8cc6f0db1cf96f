#include "app/ScriptDriver.h"

#include <cmath>
#include <memory>
#include <ostream>

#include "app/DumpWriter.h"
#include "app/HeadlessSession.h"
#include "app/PlayerControls.h"
#include "app/ServiceRecorder.h"
#include "engine/core/Random.h"
#include "game/model/CEOMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/MissionMgr.h"
#include "game/model/ShopMgr.h"
#include "game/refdata/RefFloor.h"

namespace app {
namespace {

std::int64_t Milliseconds(double seconds) {
    return std::llround(seconds * 1000.0);
}

// Plays one command; returns why it had no effect ("" when it had one).
std::string Play(const ScriptCommand& c, HeadlessSession& session, PlayerControls& controls,
                 ServiceRecorder& recorder, std::ostream& out) {
    const int id = static_cast<int>(c.id);
    switch (c.op) {
        case ScriptOp::Wait:
            session.RunSeconds(c.seconds);
            return {};
        case ScriptOp::Frames:
            session.RunFrames(c.id);
            return {};
        case ScriptOp::Away:
            session.Away(Milliseconds(c.seconds));
            return {};
        case ScriptOp::Clock:
            session.JumpClock(Milliseconds(c.seconds));
            return {};
        case ScriptOp::Crash:
            return {};
        case ScriptOp::Unlock:
            return controls.Unlock(id);
        case ScriptOp::Skip:
            return controls.Skip(id, c.option == 1);
        case ScriptOp::Upgrade:
            return controls.Upgrade(id);
        case ScriptOp::Tap:
            return controls.Tap(id);
        case ScriptOp::Collect:
            return controls.Collect();
        case ScriptOp::Next:
            return controls.Page(true);
        case ScriptOp::Prev:
            return controls.Page(false);
        case ScriptOp::World:
            return controls.EnterWorld();
        case ScriptOp::Hire:
            return controls.Hire();
        case ScriptOp::Ceo:
            return controls.LevelCeo(id);
        case ScriptOp::Claim:
            return controls.Claim(id);
        case ScriptOp::Shop:
            return controls.Shop(id);
        case ScriptOp::Spin:
            return controls.Spin();
        case ScriptOp::Reward:
            return controls.Reward(static_cast<FlyRewardType>(c.option));
        case ScriptOp::GiveGold:
            controls.GiveGold(c.seconds);
            return {};
        case ScriptOp::GiveDiamond:
            controls.GiveDiamond(c.seconds);
            return {};
        case ScriptOp::Dump:
            out << DumpWriter::Write(recorder.Drain()) << '\n' << std::flush;
            return {};
    }
    return {};
}

}  // namespace

std::string ScriptDriver::Validate(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& c : commands) {
        const int id = static_cast<int>(c.id);
        std::string fault;
        switch (c.op) {
            case ScriptOp::Unlock:
            case ScriptOp::Skip:
                if (FactoryMgr::Instance().GetInfo(id) == nullptr) {
                    fault = "no factory " + std::to_string(id);
                }
                break;
            case ScriptOp::Upgrade:
            case ScriptOp::Tap:
                if (RefFloor::cacheMap.Find(id) == nullptr) {
                    fault = "no floor " + std::to_string(id);
                }
                break;
            case ScriptOp::Ceo:
                if (CEOMgr::Instance().GetInfo(id) == nullptr) {
                    fault = "no CEO " + std::to_string(id);
                }
                break;
            case ScriptOp::Claim:
                if (id >= static_cast<int>(MissionMgr::Instance().curMissionList.size())) {
                    fault = "no mission slot " + std::to_string(id);
                }
                break;
            case ScriptOp::Shop:
                if (ShopMgr::Instance().GetItem(id) == nullptr) {
                    fault = "no shop item " + std::to_string(id);
                }
                break;
            default:
                break;
        }
        if (!fault.empty()) {
            return "line " + std::to_string(c.line) + ": " + fault;
        }
    }
    return {};
}

DriverOutcome ScriptDriver::Run(const DriverOptions& options,
                                const std::vector<ScriptCommand>& commands) {
    if (options.seed) {
        engine::Random::InitState(*options.seed);
    }
    auto owned = std::make_unique<HeadlessSession>(options.fps, options.clockStartMs);
    HeadlessSession& session = *owned;
    ServiceRecorder recorder;
    recorder.Attach();
    if (!session.Boot(options.scene)) {
        err_ << "headless: the game did not reach its Main state\n";
        return {1, false};
    }
    if (std::string fault = Validate(commands); !fault.empty()) {
        err_ << fault << '\n';
        session.Quit();
        return {2, false};
    }
    PlayerControls controls;
    for (const ScriptCommand& command : commands) {
        if (command.op == ScriptOp::Crash) {
            // Leaves as a killed process would: no focus loss, no quit, no save, and no
            // teardown of the World either (the caller ends the process at once).
            out_.flush();
            static_cast<void>(owned.release());
            return {0, true};
        }
        const std::string why = Play(command, session, controls, recorder, out_);
        if (!why.empty()) {
            err_ << "line " << command.line << ": (no effect) " << why << '\n';
        }
    }
    session.Quit();
    return {0, false};
}

}  // namespace app
