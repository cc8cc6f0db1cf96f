/*
 * Wires a single resume button: InitMsg and ClearMsg add and remove the same listener, and a click
 * plays a sound and closes the window.
 */
#include "game/ui/PauseWindow.h"

#include "engine/gui/Button.h"
#include "game/framework/SoundMgr.h"
#include "game/framework/Util.h"

void PauseWindow::InitCtrl() {
    btnResume = Util::GetChildControl<engine::Button>(gameObject(), "Root/BG/btnResume");
}

void PauseWindow::InitMsg() {
    // A null button is skipped here and in ClearMsg alike.
    if (btnResume != nullptr) {
        btnResume->onClick().AddListener({this, &PauseWindow::OnResumeClick});
    }
}

void PauseWindow::ClearMsg() {
    if (btnResume != nullptr) {
        btnResume->onClick().RemoveListener({this, &PauseWindow::OnResumeClick});
    }
}

void PauseWindow::OnResumeClick() {
    SoundMgr::Instance().PlaySound("click");
    CloseWindow();
}
