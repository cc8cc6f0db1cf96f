/*
 * Shows the sign-in rows one week at a time and rebuilds the cards from SignMgr. RefreshList runs
 * before each opening and again on SignDayChange, so claiming a day updates the cards in place.
 * InitCtrl has to run first, because the refresh grows cards from the template it finds.
 */
#include "game/ui/SignWindow.h"

#include <algorithm>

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

// Names the same object and method pairs as InitMsg; a pair added there needs its counterpart
// here.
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
    // One week at a time: the week of the next day to claim (days 1-7, 8-14, ...), so the
    // cards fit the panel whatever the table's length.
    const auto& all = SignMgr::Instance().signInfoList;
    // SignDay counts from zero here: 6 still gives week 0, while 7 gives week 1, whose first card
    // is row 7.
    const std::size_t week = static_cast<std::size_t>(SignMgr::Instance().SignDay()) / kWeek;
    // Capped at the table size, since the unsigned subtraction below would otherwise wrap to a
    // huge count. With 10 rows and week 1, first is 7 and count is 3.
    const std::size_t first = std::min(all.size(), week * kWeek);
    const std::size_t count = std::min(all.size() - first, kWeek);
    for (std::size_t i = 0; i < count; ++i) {
        if (SignItemView* view =
                ListViews::Grow(signProxyList, i, dayPrefab, "ui/Prefab/SignDay")) {
            view->SetData(all[first + i].get());
        }
    }
    // A short last week leaves cards over from a fuller one, so they are emptied.
    for (std::size_t i = count; i < signProxyList.size(); ++i) {
        signProxyList[i]->ClearData();
    }
    const auto& days = all;
    WindowKit::SetShown(txtEmpty, days.empty());  // a build without sign-in days
}
