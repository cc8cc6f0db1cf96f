/*
 * Shows two buttons that start disarmed and take clicks after a short delay. OnPreOpen records the
 * time and disarms them, Update arms them again, and both click handlers check armed before they
 * act and close the window.
 */
#include "game/ui/RateWindow.h"

#include "engine/core/World.h"
#include "engine/gui/Button.h"
#include "engine/platform/StoreRating.h"
#include "game/framework/Util.h"
#include "game/ui/WindowKit.h"
#include "game/ui/WindowMgr.h"

void RateWindow::InitCtrl() {
    btnYes = Util::GetChildControl<engine::Button>(gameObject(), "Root/BG/btnYes");
    btnNo = Util::GetChildControl<engine::Button>(gameObject(), "Root/BG/btnNo");
}

void RateWindow::OnPreOpen() {
    openedAt = world().time().unscaledTime();
    Arm(false);
}

void RateWindow::Arm(bool value) {
    armed = value;
    for (engine::Button* button : {btnYes, btnNo}) {
        if (button != nullptr) {
            button->SetInteractable(value);
        }
    }
}

void RateWindow::Update() {
    // Unscaled time keeps running while the game is paused. An opening at 10.0 arms on the first
    // update at 10.5 or later; armed then skips the comparison until the next opening.
    if (!armed && world().time().unscaledTime() - openedAt >= kArmSeconds) {
        Arm(true);
    }
}

void RateWindow::InitMsg() {
    WindowKit::Bind(btnYes, {this, &RateWindow::OnYesClick});
    WindowKit::Bind(btnNo, {this, &RateWindow::OnNoClick});
}

void RateWindow::ClearMsg() {
    WindowKit::Unbind(btnYes, {this, &RateWindow::OnYesClick});
    WindowKit::Unbind(btnNo, {this, &RateWindow::OnNoClick});
}

void RateWindow::OnYesClick() {
    // The flag is checked as well as the button state, so a click that still arrives while
    // disarmed does nothing.
    if (!armed) {
        return;
    }
    WindowKit::PlaySound("click");
    engine::StoreRating::RequestReview();
    WindowMgr::Instance().CloseWindow<RateWindow>();
}

void RateWindow::OnNoClick() {
    if (!armed) {
        return;
    }
    WindowKit::PlaySound("click");
    WindowMgr::Instance().CloseWindow<RateWindow>();
}
