#pragma once
// RateWindow: asks the player for a store rating (opened once by the rating prompt's check).
// "Rate now" opens the store's rating dialog; both buttons close the window.

#include "game/ui/BaseWindowWrapper.h"

namespace engine {
class Button;
}

class RateWindow : public BaseWindowWrapper<RateWindow> {
public:
    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnYesClick();
    void OnNoClick();

    engine::Button* btnYes = nullptr;  // "Root/BG/btnYes"
    engine::Button* btnNo = nullptr;   // "Root/BG/btnNo"
};
