/*
 * Runs a two-button prompt in which both answers play a click and close the window, and the yes
 * answer first requests the store's rating dialog.
 */
#include "game/ui/RateWindow.h"

#include "engine/gui/Button.h"
#include "engine/platform/StoreRating.h"
#include "game/framework/Util.h"
#include "game/ui/WindowKit.h"
#include "game/ui/WindowMgr.h"

void RateWindow::InitCtrl() {
    btnYes = Util::GetChildControl<engine::Button>(gameObject(), "Root/BG/btnYes");
    btnNo = Util::GetChildControl<engine::Button>(gameObject(), "Root/BG/btnNo");
}

void RateWindow::InitMsg() {
    WindowKit::Bind(btnYes, {this, &RateWindow::OnYesClick});
    WindowKit::Bind(btnNo, {this, &RateWindow::OnNoClick});
}

void RateWindow::ClearMsg() {
    // Each pair must match its Bind in InitMsg, or the handler would stay attached.
    WindowKit::Unbind(btnYes, {this, &RateWindow::OnYesClick});
    WindowKit::Unbind(btnNo, {this, &RateWindow::OnNoClick});
}

void RateWindow::OnYesClick() {
    WindowKit::PlaySound("click");
    // No result is read, so the window closes the same way whatever the player does in the dialog.
    engine::StoreRating::RequestReview();
    WindowMgr::Instance().CloseWindow<RateWindow>();
}

void RateWindow::OnNoClick() {
    WindowKit::PlaySound("click");
    WindowMgr::Instance().CloseWindow<RateWindow>();
}
