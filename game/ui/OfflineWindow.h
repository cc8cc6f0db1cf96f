#pragma once
// OfflineWindow: the welcome-back offer. The offline income has already gone into the
// factories when it opens; the window shows that income (what the time away paid: a tenth of
// the income per second, boosts included, for at most the capped time), how long the player
// was away and the cap, and offers it once more twice over for a rewarded advertisement, or
// three times over for 50 diamonds. Closing it pays nothing more.
// The offline manager opens it through OfflineWindow::Instance()->OpenWindow(seconds).

#include <cstdint>
#include <string>

#include "game/ui/BaseWindowWrapper.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

class OfflineWindow : public BaseWindowWrapper<OfflineWindow> {
public:
    // reward = what the last time away paid into the factories (FactoryMgr.offlineGain), for
    // `_offlineTime` paid seconds; nothing opens when it is not above 0.
    void OpenWindow(std::int64_t _offlineTime);
    // "You were away 2 h 05 min\nEarned in 5 min (max 5 min)".
    static std::string AwayText(std::int64_t awaySeconds, std::int64_t paidSeconds,
                                std::int64_t capSeconds);

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void OnCloseClick();
    void OnADClick();
    void SuccessAD();
    void OnDiamondClick();
    // Pays reward x mul into the wallet and flies 20 coins to the top bar.
    void Collect(int mul);

    // ---- data
    engine::Transform* bg = nullptr;       // "Root/BG", pops in as the window opens
    engine::Button* btnClose = nullptr;    // "Root/BG/btnClose"
    engine::Text* txtDesc = nullptr;       // "Root/BG/txt", the time away and the cap
    engine::Text* txtCount = nullptr;      // "Root/BG/missionsBg/txtCount"
    engine::Button* btnAD = nullptr;       // "Root/BG/btnAD"
    engine::Button* btnDiamond = nullptr;  // "Root/BG/btnDiamond"
    engine::Text* txtCost = nullptr;       // "Root/BG/btnDiamond/txtCount"
    int diamondCost = 50;
    double reward = 0.0;
};
