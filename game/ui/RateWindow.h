#pragma once
// RateWindow: asks the player for a store rating (opened once by the rating prompt's check,
// at a quiet moment). "Rate now" opens the store's rating dialog; both buttons close the
// window. Both ignore taps for the first kArmSeconds after it opens (they show disabled), so
// a tap already on its way never rates the game.

#include "game/ui/BaseWindowWrapper.h"

namespace engine {
class Button;
}

class RateWindow : public BaseWindowWrapper<RateWindow> {
public:
    static constexpr double kArmSeconds = 0.5;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnYesClick();
    void OnNoClick();

    engine::Button* btnYes = nullptr;  // "Root/BG/btnYes"
    engine::Button* btnNo = nullptr;   // "Root/BG/btnNo"
    double openedAt = 0.0;             // unscaled time of the last opening
    bool armed = true;                 // the buttons take taps

protected:
    void Update() override;

private:
    void Arm(bool value);
};
