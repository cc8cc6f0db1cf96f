#pragma once
// FlyRewardWindow: the offer of a tapped flying reward: free cash, ten minutes of
// auto-collect or five minutes of speed boost, each for a rewarded advertisement. Opened
// through FlyRewardWindow::Instance()->OpenWindow(type, reward); closing loses the offer.

#include "game/framework/ADType.h"
#include "game/ui/BaseWindowWrapper.h"
#include "game/ui/FlyRewardType.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

class FlyRewardWindow : public BaseWindowWrapper<FlyRewardWindow> {
public:
    // Fills the window for the reward (its cash amount for Coin) and opens it.
    void OpenWindow(FlyRewardType _type, double _reward);

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void OnCloseClick();
    void OnAdClick();
    void SuccessAD();

    // ---- data
    engine::Transform* bg = nullptr;           // "Root/BG", pops in when the window opens
    engine::Button* btnClose = nullptr;        // "Root/BG/btnClose"
    engine::Text* txtTitle = nullptr;          // "Root/BG/title"
    engine::Image* imgIcon = nullptr;          // "Root/BG/BG/imgIcon"
    engine::Text* txtDesc = nullptr;           // "Root/BG/Text (1)"
    engine::Text* txtReward = nullptr;         // "Root/BG/BG/txtCount"
    engine::Button* btnCollect = nullptr;      // "Root/BG/btnCollect"
    engine::Button* btnBoost = nullptr;        // "Root/BG/btnBoost"
    engine::Button* btnAutoCollect = nullptr;  // "Root/BG/btnAutoCollect"
    FlyRewardType curRewardType = FlyRewardType::Coin;
    double reward = 0.0;
    ADType adType = ADType::FlyCoin;
};
