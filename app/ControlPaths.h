#pragma once
// ControlPaths: every window control the driver presses, by command, window and child path.
// docs/headless.md lists the same rows ("Where the commands press"), and a test compares that
// table with this one, so the documented paths are the ones pressed. `<Index>`, `<slot>`,
// `<ItemId>` and `<group>` stand for the command's number and the shop card's group
// (TimeWarp or Boost); ControlPath::With fills them in.

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace app {

struct ControlPath {
    std::string_view command;  // the script command (and what the row is for)
    std::string_view window;   // the window's class name
    std::string_view path;     // the control's child path in the window

    // The path with its placeholders (`<...>`) replaced by `values`, in order.
    std::string With(std::initializer_list<std::string_view> values) const {
        std::string out(path);
        std::size_t from = 0;
        for (std::string_view value : values) {
            const std::size_t open = out.find('<', from);
            const std::size_t close = out.find('>', open);
            if (open == std::string::npos || close == std::string::npos) {
                break;
            }
            out.replace(open, close - open + 1, value);
            from = open + value.size();
        }
        return out;
    }
};

namespace control {
inline constexpr ControlPath kCollect{"collect", "MainWindow", "Root/BG/BtnCollect"};
inline constexpr ControlPath kNext{"next", "MainWindow", "Root/btnNext"};
inline constexpr ControlPath kPrev{"prev", "MainWindow", "Root/btnPre"};
inline constexpr ControlPath kPortal{"world", "MainWindow", "Root/btnPortal"};
inline constexpr ControlPath kEnterWorld{"world", "NewWorldWindow", "Root/TopBG/btnEnter"};
inline constexpr ControlPath kCeoOpener{"hire, ceo", "MainWindow",
                                        "Root/LeftPanel/CEO/Ceo00/BtnCeo"};
inline constexpr ControlPath kHire{"hire", "CEOWindow", "Root/BG/hire/btnHire"};
inline constexpr ControlPath kCeoLevel{"ceo INDEX", "CEOWindow",
                                       "Root/BG/CEOBG/CEOS/Ceo_<Index>/BG/btnCollect"};
inline constexpr ControlPath kMissionOpener{"claim", "MainWindow", "Root/BG/BtnTask"};
inline constexpr ControlPath kClaim{"claim SLOT", "MissionWindow",
                                    "Root/BG/missions/Mission_<slot>/BG/btnCollect"};
inline constexpr ControlPath kShopOpener{"shop", "MainWindow", "Root/BG/BtnShop"};
inline constexpr ControlPath kShopCard{"shop ITEM", "ShopWindow",
                                       "Root/Scroll/groups/<group>/plane/Item_<ItemId>/BG/btnBuy"};
inline constexpr ControlPath kTopClose{"shop (leaving)", "TopDataWindow", "Root/up/btnClose"};
inline constexpr ControlPath kSpinOpener{"spin", "MainWindow", "Root/BtnSpin"};
inline constexpr ControlPath kSpin{"spin", "SpinWindow", "Root/BG/btnHire"};
inline constexpr ControlPath kFlyBubble{"reward", "MainWindow", "Root/FlyReward/Button"};
inline constexpr ControlPath kRewardCoin{"reward coin", "FlyRewardWindow", "Root/BG/btnCollect"};
inline constexpr ControlPath kRewardBoost{"reward boost", "FlyRewardWindow", "Root/BG/btnBoost"};
inline constexpr ControlPath kRewardAuto{"reward autocollect", "FlyRewardWindow",
                                         "Root/BG/btnAutoCollect"};
inline constexpr ControlPath kOfflineAd{"offline ad", "OfflineWindow", "Root/BG/btnAD"};
inline constexpr ControlPath kOfflineDiamond{"offline diamond", "OfflineWindow",
                                             "Root/BG/btnDiamond"};
inline constexpr ControlPath kOfflineClose{"offline close", "OfflineWindow", "Root/BG/btnClose"};
inline constexpr ControlPath kSettingOpener{"setting", "TopDataWindow", "Root/up/btnSetting"};
inline constexpr ControlPath kMusic{"setting music", "SettingWindow", "Root/BG/btnSound"};
inline constexpr ControlPath kVibrate{"setting vibrate", "SettingWindow", "Root/BG/btnVibrate"};

// Every row, in the order of the documentation's table.
inline constexpr std::array kAll = {
    kCollect,        kNext,         kPrev,          kPortal,        kEnterWorld,
    kCeoOpener,      kHire,         kCeoLevel,      kMissionOpener, kClaim,
    kShopOpener,     kShopCard,     kTopClose,      kSpinOpener,    kSpin,
    kFlyBubble,      kRewardCoin,   kRewardBoost,   kRewardAuto,    kOfflineAd,
    kOfflineDiamond, kOfflineClose, kSettingOpener, kMusic,         kVibrate};
}  // namespace control

}  // namespace app
