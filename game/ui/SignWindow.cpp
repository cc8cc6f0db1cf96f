/*
 * Fills the calendar from SignMgr's row list and keeps the cards in step with it. RefreshList does
 * the work: it runs before the window opens and again on SignDayChange while the listener from
 * InitMsg is registered. Cards are kept in signProxyList and reused between refreshes, so InitCtrl
 * must have found the template first.
 */
#include "game/ui/SignWindow.h"

#include "engine/gui/Button.h"
#include "game/framework/Send.h"
#include "game/framework/Util.h"
#include "game/model/SignMgr.h"
#include "game/ui/ListViews.h"
#include "game/ui/WindowKit.h"
#include "game/ui/WindowMgr.h"

void SignWindow::InitCtrl() {
    dayPrefab = ListViews::FindTemplate(transform(), "panelDay/dayPrefab");
    transListParent = transform().Find("panelDay");
    btnClose = Util::GetChildControl<engine::Button>(gameObject(), "btnClose");
    if (engine::Transform* empty = transform().Find("txtEmpty")) {
        txtEmpty = &empty->gameObject();
    }
}

void SignWindow::OnPreOpen() {
    RefreshList();
}

void SignWindow::InitMsg() {
    WindowKit::Bind(btnClose, {this, &SignWindow::OnCloseClick});
    Send::RegisterMsg(SendType::SignDayChange, BroadcastCallBack(this, &SignWindow::SignDayChange));
}

void SignWindow::ClearMsg() {
    WindowKit::Unbind(btnClose, {this, &SignWindow::OnCloseClick});
    Send::UnregisterMsg(SendType::SignDayChange,
                        BroadcastCallBack(this, &SignWindow::SignDayChange));
}

void SignWindow::OnCloseClick() {
    WindowMgr::Instance().CloseWindow<SignWindow>();
}

void SignWindow::SignDayChange(const BoxArray& /*objs*/) {
    RefreshList();
}

void SignWindow::RefreshList() {
    const auto& days = SignMgr::Instance().signInfoList;
    for (std::size_t i = 0; i < days.size(); ++i) {
        // Grow may return null, in which case row i is left without a card and the loop goes on
        // with the next row.
        if (SignItemView* view =
                ListViews::Grow(signProxyList, i, dayPrefab, "ui/Prefab/SignDay")) {
            view->SetData(days[i].get());
        }
    }
    // Cards left from a longer list are emptied, not erased: with 5 cards and 3 rows, cards 3 and
    // 4 are cleared and stay available for a later refresh.
    for (std::size_t i = days.size(); i < signProxyList.size(); ++i) {
        signProxyList[i]->ClearData();
    }
    WindowKit::SetShown(txtEmpty, days.empty());  // the table is not loaded at start-up
}
