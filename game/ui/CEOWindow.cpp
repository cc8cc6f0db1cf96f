/*
 * Lists the roster as cards and sells random hires. Opening the window and each CEOUpgrade
 * broadcast lead to RefreshList, which rebuilds the whole picture from CEOMgr, so no handler has
 * to patch a single card. The cards in viewList are kept between refreshes and matched to CEOs by
 * index. InitCtrl has to run first, because the list grows from the template it finds.
 */
#include "game/ui/CEOWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "game/framework/AcNumMgr.h"
#include "game/framework/Send.h"
#include "game/framework/Util.h"
#include "game/model/CEOMgr.h"
#include "game/ui/ListViews.h"
#include "game/ui/WindowKit.h"
#include "game/ui/WindowMgr.h"

void CEOWindow::InitCtrl() {
    btnClose = Util::GetChildControl<engine::Button>(gameObject(), "Root/BG/btnClose");
    // The price label and hire button are looked up below this node, so without it all three
    // members stay null.
    if (engine::Transform* node = transform().Find("Root/BG/hire")) {
        hire = &node->gameObject();
        txtHireCost = Util::GetChildControl<engine::Text>(*hire, "btnHire/txtCount");
        btnHire = Util::GetChildControl<engine::Button>(*hire, "btnHire");
    }
    viewPrefab = ListViews::FindTemplate(transform(), "Root/BG/CEOBG/CEOS/CEO");
}

void CEOWindow::OnPreOpen() {
    RefreshList();
}

void CEOWindow::InitMsg() {
    WindowKit::Bind(btnClose, {this, &CEOWindow::OnCloseClick});
    WindowKit::Bind(btnHire, {this, &CEOWindow::OnHireClick});
    // The listener lasts until ClearMsg, which must name the same object and method to remove it.
    Send::RegisterMsg(SendType::CEOUpgrade, BroadcastCallBack(this, &CEOWindow::CEOUpgrade));
}

void CEOWindow::ClearMsg() {
    WindowKit::Unbind(btnClose, {this, &CEOWindow::OnCloseClick});
    WindowKit::Unbind(btnHire, {this, &CEOWindow::OnHireClick});
    Send::UnregisterMsg(SendType::CEOUpgrade, BroadcastCallBack(this, &CEOWindow::CEOUpgrade));
}

void CEOWindow::OnCloseClick() {
    WindowMgr::Instance().CloseWindow<CEOWindow>();
}

void CEOWindow::OnHireClick() {
    CEOMgr& ceos = CEOMgr::Instance();
    if (ceos.CanHire()) {
        WindowKit::PlaySound("cost");
        ceos.RandomHire();  // posts CEOUpgrade, which refreshes this list
    } else {
        WindowKit::TipNotEnoughDiamonds();
    }
}

void CEOWindow::CEOUpgrade(const BoxArray& /*objs*/) {
    RefreshList();
}

void CEOWindow::RefreshList() {
    const CEOMgr& ceos = CEOMgr::Instance();
    const std::size_t count = ceos.infoList.size();
    for (std::size_t i = 0; i < count; ++i) {
        CEOView* view = ListViews::Grow(viewList, i, viewPrefab, "ui/Prefab/CEOCard");
        // A CEO for whom no view could be made is passed over, and the rest are still drawn.
        if (view != nullptr) {
            view->SetData(ceos.infoList[i].get());
        }
    }
    // Cards beyond the roster are hidden, not destroyed: with 8 cards and 6 CEOs, cards 6 and 7
    // are cleared and wait for reuse.
    for (std::size_t i = count; i < viewList.size(); ++i) {
        viewList[i]->Clear();
    }
    WindowKit::SetShown(hire, ceos.HasCEOLock());
    WindowKit::SetLabel(txtHireCost, AcNumMgr::ACNum(ceos.GetHireCost(), false, 3));
    WindowKit::SetAffordable(btnHire, ceos.CanHire());
}
