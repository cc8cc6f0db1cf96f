/*
 * Keeps a pooled list of cards in step with the CEO roster and runs the random hire. RefreshList
 * does the painting, both before the window shows and on each CEOUpgrade message while it is
 * subscribed. Card i stands for roster entry i, and OnHireClick relies on that when it finds the
 * new CEO by index and has ShowCard scroll to it.
 */
#include "game/ui/CEOWindow.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Text.h"
#include "engine/gui/UILayoutPass.h"
#include "game/framework/AcNumMgr.h"
#include "game/framework/Send.h"
#include "game/framework/Util.h"
#include "game/model/CEOMgr.h"
#include "game/ui/ListViews.h"
#include "game/ui/WindowKit.h"
#include "game/ui/WindowMgr.h"

void CEOWindow::InitCtrl() {
    btnClose = Util::GetChildControl<engine::Button>(gameObject(), "Root/BG/btnClose");
    // Both hire controls live under this node, so they stay null when the template lacks it.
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
    Send::RegisterMsg(SendType::CEOUpgrade, BroadcastCallBack(this, &CEOWindow::CEOUpgrade));
}

// Each target and method pair must match one in InitMsg; a listener added there and not removed
// here would pile up with every opening.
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
        // The levels are copied first because the hire changes them in place and the new CEO is
        // recognised by comparison. With levels 0, 2, 0 before and 0, 2, 1 after, index 2 went
        // from unhired to hired and its card is shown.
        std::vector<int> before;
        for (const auto& info : ceos.infoList) {
            before.push_back(info->Lv());
        }
        ceos.RandomHire();  // posts CEOUpgrade, which refreshes this list
        for (std::size_t i = 0; i < ceos.infoList.size() && i < before.size(); ++i) {
            if (before[i] <= 0 && ceos.infoList[i]->Lv() > 0) {
                ShowCard(i);  // the one just hired
            }
        }
    } else {
        WindowKit::TipNotEnoughDiamonds();
    }
}

void CEOWindow::ShowCard(std::size_t index) {
    if (index >= viewList.size() || viewList[index]->go == nullptr) {
        return;
    }
    // The scroll geometry comes from the hierarchy: the card's parent is the moving content and
    // the content's parent is the view that clips it. If one of them is no RectTransform, nothing
    // scrolls or pops.
    auto* card = dynamic_cast<engine::RectTransform*>(&viewList[index]->go->transform());
    auto* content = card ? dynamic_cast<engine::RectTransform*>(card->parent()) : nullptr;
    auto* port = content ? dynamic_cast<engine::RectTransform*>(content->parent()) : nullptr;
    if (port == nullptr) {
        return;
    }
    // Must run before the corners are read, or a card just added or shown again could still report
    // its old place.
    engine::UILayoutPass::Run(world());      // the cards where the grid puts them now
    const auto c = card->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    const auto v = port->GetWorldCorners();
    // Corners are in world units but the anchored position is not, so distances are divided by the
    // scale; a zero scale counts as 1 to avoid dividing by zero. At scale 2, a card top at 1000
    // over a view top at 900 gives a shift of -50.
    const float scale = content->lossyScale().y != 0.0f ? content->lossyScale().y : 1.0f;
    float shift = 0.0f;  // in the content's units: positive scrolls the list up
    if (c[1].y > v[1].y) {
        shift = (v[1].y - c[1].y) / scale;  // above the view: down to its top
    } else if (c[0].y < v[0].y) {
        shift = (v[0].y - c[0].y) / scale;  // below the view: up to its bottom
    }
    if (shift != 0.0f) {
        // Keeps the scroll inside the list: content 1200 high in a view of 800 may move from 0 to
        // 400. Content shorter than the view has no room and stays at 0.
        const float room = std::max(0.0f, content->rect().height - port->rect().height);
        const float y = std::clamp(content->anchoredPosition().y + shift, 0.0f, room);
        content->SetAnchoredPosition({content->anchoredPosition().x, y});
        if (auto* scroll = port->gameObject().GetComponent<engine::ScrollRect>()) {
            // Leftover drag speed would otherwise carry the list away from the card.
            scroll->StopMovement();
        }
    }
    WindowKit::PopIn(card->Find("BG"));
}

void CEOWindow::CEOUpgrade(const BoxArray& /*objs*/) {
    RefreshList();
}

void CEOWindow::RefreshList() {
    const CEOMgr& ceos = CEOMgr::Instance();
    const std::size_t count = ceos.infoList.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Existing views are reused by index and new ones are made only past the end of the list,
        // so repeated refreshes do not add cards.
        CEOView* view = ListViews::Grow(viewList, i, viewPrefab, "ui/Prefab/CEOCard");
        if (view != nullptr) {
            view->SetData(ceos.infoList[i].get());
        }
    }
    // Views beyond the roster are hidden, not destroyed, and SetData shows them again when needed.
    for (std::size_t i = count; i < viewList.size(); ++i) {
        viewList[i]->Clear();
    }
    WindowKit::SetShown(hire, ceos.HasCEOLock());
    // The first hire costs nothing: it says FREE, without the diamond.
    const bool free = ceos.GetHireCost() <= 0.0;
    WindowKit::SetLabel(txtHireCost,
                        free ? std::string("FREE") : AcNumMgr::ACNum(ceos.GetHireCost(), false, 3));
    if (hire != nullptr) {
        if (engine::Transform* icon = hire->transform().Find("btnHire/icon")) {
            WindowKit::SetShown(&icon->gameObject(), !free);
        }
    }
    WindowKit::SetAffordable(btnHire, ceos.CanHire());
}
