#pragma once
// SpinWindow: the prize wheel. Each spin is paid for by a rewarded advertisement; then the
// spin model draws the prize, which is credited (and saved) at once, so a game killed while
// the wheel turns keeps it; the wheel turns three full turns plus the angle that brings the
// prize's segment under the pointer at the top (3 s), and only when it stops does the top bar
// show the prize: coins or diamonds fly to it, or the star segment's "Better luck next time".
// Closing during a spin does not stop it.

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/ui/BaseWindowWrapper.h"
#include "game/ui/SpinView.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

class SpinWindow : public BaseWindowWrapper<SpinWindow> {
public:
    static constexpr float kSpinTime = 3.0f;       // seconds a spin lasts
    static constexpr float kExtraTurns = 1080.0f;  // three whole turns before stopping
    static constexpr const char* kNoPrizeTip = "Better luck next time";  // the star segment

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void OnCloseClick();
    // Asks for the advertisement unless the wheel is turning.
    void OnSpinClick();
    void SuccessAD();
    void StartSpin();
    // Segment i shows prize row i at -360 i / n degrees; spare segments are hidden.
    void RefreshList();
    bool spinning() const { return tweener.IsActive(); }

    // ---- data
    engine::Button* btnClose = nullptr;               // "Root/BG/btnClose"
    engine::Button* btnSpin = nullptr;                // "Root/BG/btnHire"
    engine::Transform* spinParent = nullptr;          // "Root/BG/spinBg", the turning wheel
    std::vector<std::unique_ptr<SpinView>> viewList;  // one per child of the wheel
    engine::Tween tweener;                            // the spin running

private:
    // The wheel stopped on `index`, whose prize was credited as `value`.
    void SpinDone(int index, double value);
};
