#pragma once
// ScriptCommand: one line of a driver script, parsed (see ScriptParser and docs/headless.md).

#include <cstdint>
#include <string>
#include <string_view>

namespace app {

enum class ScriptOp {
    Wait,         // wait SECONDS: frames for that much game time
    Frames,       // frames N
    Away,         // away SECONDS: focus lost, the clock jumps, focus back
    Clock,        // clock SECONDS: the clock jumps (may be negative)
    Crash,        // crash: the run ends without quitting
    Unlock,       // unlock FACTORY
    Skip,         // skip FACTORY diamond|ad
    Upgrade,      // upgrade FLOOR
    Tap,          // tap FLOOR
    Collect,      // collect
    Next,         // next
    Prev,         // prev
    World,        // world
    Hire,         // hire
    Ceo,          // ceo INDEX
    Claim,        // claim SLOT
    Shop,         // shop ITEM
    Spin,         // spin
    Reward,       // reward coin|boost|autocollect
    GiveGold,     // give gold N
    GiveDiamond,  // give diamond N
    Dump,         // dump, dump scene
    Close,        // close WINDOW: the window's close button
    TapOutside,   // tapout WINDOW: the window's tap-outside area
    Setting,      // setting music|vibrate: a switch of the settings window
    Press,        // press WINDOW PATH: any button of an open window
    Offline,      // offline ad|diamond|close: a button of the offline window
    Shot,         // shot FILE: the current frame as PNG (only in the window)
    Ad,           // ad watch|close|inter|wait KIND|banner show|hide|KEY VALUE
};

struct ScriptCommand {
    int line = 0;  // 1-based line of the script
    ScriptOp op = ScriptOp::Dump;
    double seconds = 0.0;  // Wait, Away, Clock; the amount of GiveGold / GiveDiamond
    std::int64_t id = 0;   // Frames: count; Unlock, Skip: factory; Upgrade, Tap: floor;
                           // Ceo: CEO index; Claim: slot; Shop: item
    int option = 0;        // Skip: 1 by advertisement; Reward: the FlyRewardType;
                           // Setting: 1 music, 0 vibration; Offline: 0 ad, 1 diamond, 2 close
    std::string window;    // Close, TapOutside, Press: the window's class name
    std::string path;      // Press: the control's path in the window; Shot: the PNG file
    std::string word;      // Ad: what to do (watch, close, wait, banner, or a setting);
                           // Dump: "scene" for the scene's dump
    std::string value;     // Ad: the kind to wait for, show|hide, or the setting's value
};

}  // namespace app
