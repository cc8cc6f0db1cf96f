/*
 * Keeps one card per current mission and decides when the list may be rebuilt. Value changes go
 * straight to RefreshList, while a completed mission first sets inAnim, which turns those rebuilds
 * away until the cards have slid out. SlideOutDone lifts the block and rebuilds, called either by
 * the last card to finish or by MissionComplete when no card moved.
 */
#include "game/ui/MissionWindow.h"

#include "engine/gui/Button.h"
#include "game/framework/Send.h"
#include "game/framework/Util.h"
#include "game/model/MissionMgr.h"
#include "game/ui/ListViews.h"
#include "game/ui/WindowKit.h"
#include "game/ui/WindowMgr.h"

void MissionWindow::InitCtrl() {
    btnClose = Util::GetChildControl<engine::Button>(gameObject(), "Root/BG/btnClose");
    viewPrefab = ListViews::FindTemplate(transform(), "Root/BG/missions/mission");
}

void MissionWindow::OnPreOpen() {
    RefreshList();
}

void MissionWindow::InitMsg() {
    WindowKit::Bind(btnClose, {this, &MissionWindow::OnCloseClick});
    Send::RegisterMsg(SendType::MissionValueChange,
                      BroadcastCallBack(this, &MissionWindow::MissionValueChange));
    Send::RegisterMsg(SendType::MissionComplete,
                      BroadcastCallBack(this, &MissionWindow::MissionComplete));
}

void MissionWindow::ClearMsg() {
    WindowKit::Unbind(btnClose, {this, &MissionWindow::OnCloseClick});
    Send::UnregisterMsg(SendType::MissionValueChange,
                        BroadcastCallBack(this, &MissionWindow::MissionValueChange));
    Send::UnregisterMsg(SendType::MissionComplete,
                        BroadcastCallBack(this, &MissionWindow::MissionComplete));
}

void MissionWindow::OnCloseClick() {
    WindowKit::PlaySound("click");
    WindowMgr::Instance().CloseWindow<MissionWindow>();
}

void MissionWindow::RefreshList() {
    if (inAnim) {
        return;
    }
    const auto& missions = MissionMgr::Instance().curMissionList;
    for (std::size_t i = 0; i < missions.size(); ++i) {
        if (MissionView* view = ListViews::Grow(viewList, i, viewPrefab, "ui/Prefab/MissionCard")) {
            view->SetData(missions[i].get());
        }
    }
    // Surplus cards are hidden and kept for reuse: with 2 missions and 3 cards, the card at index
    // 2 is cleared.
    for (std::size_t i = missions.size(); i < viewList.size(); ++i) {
        viewList[i]->ClearData();
    }
}

void MissionWindow::MissionValueChange(const BoxArray& /*objs*/) {
    RefreshList();
}

void MissionWindow::SlideOutDone() {
    for (const auto& view : viewList) {
        if (view->slidingOut) {
            return;  // the last slide-out rebuilds
        }
    }
    // The flag has to drop first, since RefreshList does nothing while it is set.
    inAnim = false;
    RefreshList();
}

void MissionWindow::MissionComplete(const BoxArray& objs) {
    const int index = objs.Get<int>(0);
    // Set before the cards start, so a value change arriving during the slide cannot replace the
    // card's content.
    inAnim = true;
    bool sliding = false;
    for (const auto& view : viewList) {
        // CheckComplete stands on the left of the || so that it runs for every card; the other way
        // round, cards after the first match would be skipped.
        sliding = view->CheckComplete(index) || sliding;
    }
    if (!sliding) {
        // no card shows that slot: rebuild now, unless another card still slides out
        SlideOutDone();
    }
}
