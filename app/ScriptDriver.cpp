/*
 * Plays parsed script commands against one game session and turns the outcome into an exit status.
 * Run sets up the seed, the session, its screen size and the service recorder in that order, boots
 * the game, and only then validates the commands, because the check reads tables the game has
 * loaded. After that each command goes through Play, which picks the right controls object by op
 * and returns an empty string or the reason nothing happened. That string is the one channel for
 * "no effect": the helpers pass it up untouched, and Run alone prints it and decides whether a
 * strict run stops.
 */
#include "app/ScriptDriver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <ostream>

#include "app/AdControls.h"
#include "app/CommitLog.h"
#include "app/ControlPaths.h"
#include "app/DumpWriter.h"
#include "app/HeadlessSession.h"
#include "app/PlayerControls.h"
#include "app/SceneControls.h"
#include "app/SceneDump.h"
#include "app/ServiceRecorder.h"
#include "app/WindowControls.h"
#include "engine/core/Random.h"
#include "engine/gfx/Renderer.h"
#include "game/framework/GameServices.h"
#include "game/model/CEOMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/MissionMgr.h"
#include "game/model/ShopItemInfo.h"
#include "game/model/ShopMgr.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefShop.h"
#include "game/ui/WindowMgr.h"

namespace app {
namespace {

constexpr int kStrictFailure = 3;

// Plays `frames` frames; runs of more than ten minutes of game time say how far they are on
// standard error, a tenth at a time, so a long wait is visibly working.
void PlayFrames(HeadlessSession& session, std::int64_t frames, const ScriptCommand& c,
                std::ostream& err) {
    // Ten minutes in frames: at 60 fps this is 36,000, and a run of exactly that length still
    // plays silently.
    const std::int64_t quiet = static_cast<std::int64_t>(session.fps()) * 600;
    if (frames <= quiet) {
        session.RunFrames(frames);
        return;
    }
    // Rounded up, so there are at most ten runs. For 36,001 frames the step is 3,601: nine full
    // runs make 32,409 and the last one plays the remaining 3,592.
    const std::int64_t step = (frames + 9) / 10;
    // A window closed during a run ends the loop early; Run then sees closed() itself and ends the
    // script.
    for (std::int64_t done = 0; done < frames && !session.closed();) {
        const std::int64_t run = std::min(step, frames - done);
        session.RunFrames(run);
        done += run;
        err << "line " << c.line << ": " << (c.op == ScriptOp::Wait ? "wait" : "frames") << ' '
            << done * 100 / frames << "% (" << done << " of " << frames << " frames)\n"
            << std::flush;
    }
}

// Rounds to the nearest millisecond, halves away from zero, and keeps the sign, which a backward
// clock jump needs. The parser's limit of 1e9 seconds gives 1e12 ms, far inside 64 bits.
std::int64_t Milliseconds(double seconds) {
    return std::llround(seconds * 1000.0);
}

constexpr float kSpinSeconds = 4.0f;  // the wheel turns for 3 s before it pays

// The card's path depends on the item's type as well as its number: a boost item 3 is looked up
// with "Boost" and "3", any other type with "TimeWarp" and "3". An item that is missing or has no
// refShop also takes the "TimeWarp" path.
std::string ShopCard(int itemID) {
    const ShopItemInfo* item = ShopMgr::Instance().GetItem(itemID);
    const bool boost =
        item != nullptr && item->refShop != nullptr && item->refShop->ItemType == ItemType::Boost;
    return control::kShopCard.With({boost ? "Boost" : "TimeWarp", std::to_string(itemID)});
}

// The flying reward is a bubble over the main window: a tap on it opens the reward window with
// its kind and cash; the window's button then watches the advertisement.
std::string FlyReward(WindowControls& windows, PlayerControls& controls, FlyRewardType type) {
    if (!WindowControls::Built("FlyRewardWindow")) {
        return controls.Reward(type);
    }
    // Asked before the window route is tried, so a reward that is not on offer gives its reason
    // and opens nothing.
    if (std::string why = PlayerControls::NoFlyReward(type); !why.empty()) {
        return why;
    }
    // Anything that is neither Coin nor AutoCollect takes the boost button, so a new reward kind
    // needs its own branch here.
    const ControlPath& button = type == FlyRewardType::Coin          ? control::kRewardCoin
                                : type == FlyRewardType::AutoCollect ? control::kRewardAuto
                                                                     : control::kRewardBoost;
    // Two enums share this name: the one in app and the global one the window code takes. The cast
    // goes through int, so their enumerators must keep the same numeric values. The lambda
    // captures by reference and is valid only until this function returns.
    return windows.FlyingReward(static_cast<::FlyRewardType>(static_cast<int>(type)),
                                std::string(button.path), [&] { return controls.Reward(type); });
}

// Handles the commands whose button sits inside a window. Each InWindow call names the opener
// (window and path), then the target window and button, and a lambda that does the same action
// directly through PlayerControls. An op without a case returns "", which Run takes as success, so
// an op routed here from Play must get a case too.
std::string ReachWindow(const ScriptCommand& c, WindowControls& windows, PlayerControls& controls) {
    const int id = static_cast<int>(c.id);
    switch (c.op) {
        case ScriptOp::Hire:
            return windows.InWindow(control::kCeoOpener.window, control::kCeoOpener.path,
                                    control::kHire.window, std::string(control::kHire.path),
                                    [&] { return controls.Hire(); });
        case ScriptOp::Ceo:
            return windows.InWindow(control::kCeoOpener.window, control::kCeoOpener.path,
                                    control::kCeoLevel.window,
                                    control::kCeoLevel.With({std::to_string(id)}),
                                    [&] { return controls.LevelCeo(id); });
        case ScriptOp::Claim:
            return windows.InWindow(control::kMissionOpener.window, control::kMissionOpener.path,
                                    control::kClaim.window,
                                    control::kClaim.With({std::to_string(id)}),
                                    [&] { return controls.Claim(id); });
        case ScriptOp::Shop:
            return windows.InWindow(control::kShopOpener.window, control::kShopOpener.path,
                                    control::kShopCard.window, ShopCard(id),
                                    [&] { return controls.Shop(id); });
        case ScriptOp::Spin:
            return windows.InWindow(
                control::kSpinOpener.window, control::kSpinOpener.path, control::kSpin.window,
                std::string(control::kSpin.path), [&] { return controls.Spin(); }, kSpinSeconds);
        case ScriptOp::Reward:
            return FlyReward(windows, controls, static_cast<FlyRewardType>(c.option));
        default:
            return {};
    }
}

// The game's controls, which a full-screen advertisement covers.
bool CoveredByAd(ScriptOp op) {
    // Ops not listed count as covered, so a new command is refused during an advertisement until
    // it is added here. Ad has to be listed: otherwise "ad watch" and "ad close", the ways out
    // that the refusal names, would be refused as well.
    switch (op) {
        case ScriptOp::Wait:
        case ScriptOp::Frames:
        case ScriptOp::Away:
        case ScriptOp::Clock:
        case ScriptOp::Crash:
        case ScriptOp::GiveGold:
        case ScriptOp::GiveDiamond:
        case ScriptOp::Dump:
        case ScriptOp::Shot:  // the ad itself is worth a picture
        case ScriptOp::Ad:
            return false;
        default:
            return true;
    }
}

// Plays one command; returns why it had no effect ("" when it had one).
std::string Play(const ScriptCommand& c, HeadlessSession& session, PlayerControls& controls,
                 WindowControls& windows, SceneControls& scene, ServiceRecorder& recorder,
                 std::ostream& out, std::ostream& err) {
    // The narrowing loses nothing for scripts from ScriptParser, which caps ids at 1,000,000.
    // Frames, with its larger range, reads c.id itself.
    const int id = static_cast<int>(c.id);
    // Tested before the switch, so a refused command has touched nothing. The refusal is an
    // ordinary reason string and stops a strict run like any other.
    if (AdControls::CoversScreen() && CoveredByAd(c.op)) {
        return "an advertisement covers the screen (ad watch or ad close first)";
    }
    switch (c.op) {
        // At 60 fps "wait 0.01" is 0.6 frames and plays one, while "wait 0.008" is 0.48 frames and
        // plays none.
        case ScriptOp::Wait:
            // As RunSeconds: whole frames, rounded.
            PlayFrames(session, std::llround(c.seconds * session.fps()), c, err);
            return {};
        case ScriptOp::Frames:
            PlayFrames(session, c.id, c, err);
            return {};
        case ScriptOp::Away:
            session.Away(Milliseconds(c.seconds));
            return {};
        case ScriptOp::Clock:
            session.JumpClock(Milliseconds(c.seconds));
            return {};
        // Run handles crash before it calls Play, so this case only completes the switch.
        case ScriptOp::Crash:
            return {};
        case ScriptOp::Shot: {
            std::string why = session.Shot(c.path);
            // The counters are read only after a successful save. When options.onShot is set, Run
            // takes the shot itself and this line is not printed.
            if (why.empty()) {
                // What the saved frame cost, against the frame budget of 150 draw calls.
                const engine::RenderStats& stats = session.renderStats();
                err << "shot " << c.path << ": " << stats.drawCalls << " draw calls ("
                    << stats.sceneDrawCalls << " scene, " << stats.overlayDrawCalls
                    << " interface), " << stats.triangles << " triangles\n";
            }
            return why;
        }
        case ScriptOp::Unlock:
            return scene.Unlock(id);
        case ScriptOp::Skip:
            return scene.Skip(id, c.option == 1);
        case ScriptOp::Upgrade:
            return scene.Upgrade(id);
        case ScriptOp::Tap:
            return scene.Tap(id);
        case ScriptOp::Collect:
            return windows.Collect();
        case ScriptOp::Next:
            return scene.Page(true);
        case ScriptOp::Prev:
            return scene.Page(false);
        case ScriptOp::World:
            return scene.EnterWorld();
        case ScriptOp::Hire:
        case ScriptOp::Ceo:
        case ScriptOp::Claim:
        case ScriptOp::Shop:
        case ScriptOp::Spin:
        case ScriptOp::Reward:
            return ReachWindow(c, windows, controls);
        case ScriptOp::Close:
            return windows.Close(c.window);
        case ScriptOp::TapOutside:
            return windows.TapOutside(c.window);
        case ScriptOp::Setting:
            return windows.Setting(c.option == 1);
        case ScriptOp::Press:
            return windows.Press(c.window, c.path);
        case ScriptOp::Offline: {
            // The order must match the numbers ScriptParser stores in option: 0 ad, 1 diamond, 2
            // close. The index is used directly, so option has to stay within 0 to 2.
            constexpr std::array<ControlPath, 3> kButtons = {
                control::kOfflineAd, control::kOfflineDiamond, control::kOfflineClose};
            const ControlPath& button = kButtons[static_cast<std::size_t>(c.option)];
            return windows.Press(button.window, button.path);
        }
        // The amount travels in the seconds field, which the give commands share with the timed
        // ones.
        case ScriptOp::GiveGold:
            controls.GiveGold(c.seconds);
            return {};
        case ScriptOp::GiveDiamond:
            controls.GiveDiamond(c.seconds);
            return {};
        case ScriptOp::Dump: {
            // Returns before the recorder is drained, so a "dump scene" between two plain dumps
            // takes nothing away from the second one.
            if (c.word == "scene") {
                out << SceneDump::Write(session.world()) << '\n' << std::flush;
                return {};
            }
            // The record's windows field is overwritten below: the list of opened windows comes
            // from WindowControls, not from the recorder.
            ServiceRecorder::Record since = recorder.Drain();
            // Every window asked to open, through the slots or by a button of another window.
            since.windows = WindowControls::DrainOpened();
            // Flushed at once, so a program reading the output through a pipe gets each dump while
            // the script is still running.
            out << DumpWriter::Write(since, WindowControls::OpenWindows()) << '\n' << std::flush;
            return {};
        }
        case ScriptOp::Ad:
            return AdControls::Play(c.word, c.value, session);
    }
    // Every op returns inside the switch, which has no default so that a compiler can warn about
    // an unhandled one. Falling through to here would count as an effect.
    return {};
}

}  // namespace

// Goes through the commands in script order and stops at the first fault. The managers and
// RefFloor must already be filled, so call it only after a successful Boot.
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
                // Compared with the mission list as it is when Validate runs. With three missions,
                // slots 0 to 2 pass and 3 gives "no mission slot 3". Only the upper end is tested,
                // since the parser refuses negative slots.
                if (id >= static_cast<int>(MissionMgr::Instance().curMissionList.size())) {
                    fault = "no mission slot " + std::to_string(id);
                }
                break;
            case ScriptOp::Shop:
                if (ShopMgr::Instance().GetItem(id) == nullptr) {
                    fault = "no shop item " + std::to_string(id);
                }
                break;
            // The other commands are not checked against tables; a window name, for instance, is
            // first looked up when its command is played.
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
    // Seeded before the session exists, so random numbers drawn while the game boots repeat from
    // run to run too. Without a seed the generator is left as it is.
    if (options.seed) {
        engine::Random::InitState(*options.seed);
    }
    // Held by pointer so that crash can leave the session undestroyed. On the other paths the
    // recorder and controls declared below are destroyed first, so none of them outlives the
    // session they work on.
    auto owned = std::make_unique<HeadlessSession>(options.fps, options.clockStartMs);
    HeadlessSession& session = *owned;
    if (options.window && !session.OpenWindow(options.width, options.height, options.hidden)) {
        err_ << "window: no window or GL context\n";
        return {1, false};
    }
    // Set before Boot, so a run without a window already starts at the requested size.
    if (!options.window) {
        session.world().screen().SetSize(options.width, options.height);
    }
    // Attached before Boot so that recording is in place while the game starts.
    ServiceRecorder recorder;
    recorder.Attach();
    AdControls::ResetDumpMark();
    if (!session.Boot(options.scene)) {
        err_ << "headless: the game did not reach its Main state\n";
        return {1, false};
    }
    // The game is running by now, so this exit quits it, unlike the two failures above. No command
    // has been played yet.
    if (std::string fault = Validate(commands); !fault.empty()) {
        err_ << fault << '\n';
        session.Quit();
        return {2, false};
    }
    PlayerControls controls;
    WindowControls windows(session);
    SceneControls scene(session, windows);
    for (const ScriptCommand& command : commands) {
        // Anything after crash in the script is left unplayed.
        if (command.op == ScriptOp::Crash) {
            // Leaves as a killed process would: no focus loss, no quit, no save, and no
            // teardown of the World either (the caller ends the process at once).
            out_.flush();
            static_cast<void>(owned.release());
            return {0, true};
        }
        std::string why;
        // With a callback the shot bypasses Play. Both branches lead to onShot, even when saving
        // the picture failed; the reason is still reported below.
        if (command.op == ScriptOp::Shot && options.onShot) {
            if (options.window) {
                why = session.Shot(command.path);
            } else {
                session.RunFrames(1);  // the frame the window would draw and save
            }
            options.onShot(session, command.path);
        } else {
            why = Play(command, session, controls, windows, scene, recorder, out_, err_);
        }
        CommitLog::Boundary();  // the command is a whole player action
        // Looked at before the reason string, so closing the window ends the run with status 0,
        // even a strict one, and the command's own reason is not printed.
        if (session.closed()) {
            err_ << "line " << command.line
                 << ": the window was closed: the game has quit and the script ends here\n";
            session.Quit();
            return {0, false};
        }
        // Outside strict mode the reason is only logged and the next command plays.
        if (!why.empty()) {
            err_ << "line " << command.line << ": (no effect) " << why << '\n';
            if (options.strict) {
                err_ << "line " << command.line
                     << ": strict run stopped: the command had no effect, so what follows "
                        "would not play what the script says\n";
                session.Quit();
                return {kStrictFailure, false};
            }
        }
    }
    // Also reached by an empty script, which boots and quits. The status is 0 even if some
    // commands had no effect, because only a strict run turns that into a failure.
    session.Quit();
    return {0, false};
}

}  // namespace app
