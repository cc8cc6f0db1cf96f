/*
 * Fills the shop's scrolled list with two groups, places them one under the other and scrolls to a
 * wanted card. InitCtrl attaches the group components; a group whose node is absent stays null and
 * is skipped. RefreshList updates the cards and then the layout, while wallet and boost-time
 * messages refresh only the cards. The scroll methods read the positions LayoutGroups has set, so
 * they need a finished layout.
 */
#include "game/ui/ShopWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/gui/GridLayoutGroup.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "game/framework/Send.h"
#include "game/framework/Util.h"
#include "game/model/ShopItemInfo.h"
#include "game/refdata/RefShop.h"
#include "game/ui/ShopGroupView.h"
#include "game/ui/WindowKit.h"
#include "game/ui/WindowMgr.h"

namespace {

constexpr float kGroupGap = 40.0f;  // between the groups, and above the first one (under the frame)

template <class Group>
Group* AttachGroup(engine::Transform& parent, const char* path) {
    engine::Transform* node = parent.Find(path);
    if (node == nullptr) {
        return nullptr;
    }
    Group& group = Util::AddMissingComponent<Group>(node->gameObject());
    group.Init();
    return &group;
}

// The group's height for the cards it shows: its title band, then its grid of cards.
float GroupHeight(const ShopGroupView& group) {
    auto* title = dynamic_cast<engine::RectTransform*>(group.transform().Find("title"));
    engine::Transform* plane = group.transform().Find("plane");
    auto* grid = plane ? plane->gameObject().GetComponent<engine::GridLayoutGroup>() : nullptr;
    const float titleHeight = title ? title->sizeDelta().y : 0.0f;
    if (grid == nullptr) {
        return titleHeight;
    }
    const int columns = grid->constraintCount() > 0 ? grid->constraintCount() : 1;
    // Rounds up so that a part-filled row counts: 7 cards in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = static_cast<int>((group.shownCount() + columns - 1) / columns);
    // Spacing lies only between rows: 3 rows of 200 with spacing 10 take 620. Without the rows > 0
    // test, an empty group would subtract one spacing.
    const float cards =
        rows > 0 ? rows * grid->cellSize().y + (rows - 1) * grid->spacing().y : 0.0f;
    const float planeHeight = grid->padding().vertical() + cards;
    if (auto* planeRect = dynamic_cast<engine::RectTransform*>(plane)) {
        // Measuring also resizes the plane, so the grid's own rectangle matches the height
        // returned for the group.
        planeRect->SetSizeDelta({planeRect->sizeDelta().x, planeHeight});
    }
    return titleHeight + planeHeight;
}

}  // namespace

void ShopWindow::InitCtrl() {
    groupParent = dynamic_cast<engine::RectTransform*>(transform().Find("Root/Scroll/groups"));
    if (groupParent == nullptr) {
        return;
    }
    timeWarp = AttachGroup<TimeWarpGroup>(*groupParent, "TimeWarp");
    boost = AttachGroup<BoostGroup>(*groupParent, "Boost");
}

void ShopWindow::OnPreOpen() {
    if (groupParent != nullptr) {
        groupParent->SetAnchoredPosition({0.0f, 0.0f});  // the list opens at the top, at rest
        if (engine::Transform* scroll = groupParent->parent()) {
            if (auto* rect = scroll->gameObject().GetComponent<engine::ScrollRect>()) {
                // Leftover scrolling speed would carry the list away from the top again.
                rect->StopMovement();
            }
        }
    }
    RefreshList();
}

void ShopWindow::OnOpen() {
    Send::SendMsg(SendType::ShowTopClose, {std::string("ShopWindow")});
}

void ShopWindow::InitMsg() {
    subscriptions_.Subscribe(this, {{SendType::UseItemChange, &ShopWindow::OnUseItemChange},
                                    {SendType::UnLockItemSuccess, &ShopWindow::OnUnLockItem},
                                    {SendType::DiamondChange, &ShopWindow::OnWalletChange},
                                    {SendType::GoldChange, &ShopWindow::OnWalletChange},
                                    {SendType::BoostTime, &ShopWindow::OnBoostTime}});
}

void ShopWindow::OnBoostTime(const BoxArray& /*objs*/) {
    if (boost != nullptr) {
        boost->RefreshCards();  // the running boosts' time left
    }
}

void ShopWindow::ClearMsg() {
    subscriptions_.Unsubscribe();
}

void ShopWindow::OnCloseClick() {
    WindowKit::PlaySound("click");
    WindowMgr::Instance().CloseWindow<ShopWindow>();
}

void ShopWindow::RefreshList() {
    if (timeWarp != nullptr) {
        timeWarp->RefreshList();
    }
    if (boost != nullptr) {
        boost->RefreshList();
    }
    // Comes last because GroupHeight reads shownCount, which the list refreshes may change.
    LayoutGroups();
}

void ShopWindow::OnUseItemChange(const BoxArray& /*objs*/) {
    RefreshList();
}

void ShopWindow::OnUnLockItem(const BoxArray& /*objs*/) {
    RefreshList();
}

void ShopWindow::OnWalletChange(const BoxArray& /*objs*/) {
    if (timeWarp != nullptr) {
        timeWarp->RefreshCards();
    }
    if (boost != nullptr) {
        boost->RefreshCards();
    }
}

bool ShopWindow::ScrollToItem(int itemId) {
    if (groupParent == nullptr) {
        return false;
    }
    // The casts give both pointers one type, as a braced list in a range-for needs. The time warps
    // are searched first, and the first match ends the search.
    for (ShopGroupView* group :
         {static_cast<ShopGroupView*>(timeWarp), static_cast<ShopGroupView*>(boost)}) {
        if (group == nullptr) {
            continue;
        }
        // viewList may hold more cards than are shown; the hidden ones are no scroll target.
        for (std::size_t i = 0; i < group->shownCount(); ++i) {
            const GroupItemView& view = *group->viewList[i];
            if (view.info == nullptr || view.info->refShop == nullptr ||
                view.info->refShop->ItemId != itemId) {
                continue;
            }
            auto* rect = dynamic_cast<engine::RectTransform*>(&group->transform());
            auto* title = dynamic_cast<engine::RectTransform*>(group->transform().Find("title"));
            engine::Transform* plane = group->transform().Find("plane");
            auto* grid =
                plane ? plane->gameObject().GetComponent<engine::GridLayoutGroup>() : nullptr;
            if (rect == nullptr || grid == nullptr) {
                return false;
            }
            const int columns = grid->constraintCount() > 0 ? grid->constraintCount() : 1;
            // Integer division drops the column: index 7 in 3 columns is row 2.
            const auto row = static_cast<float>(static_cast<int>(i) / columns);
            // Turns the row into a scroll offset that leaves kGroupGap visible above the card.
            // With the group at -40, a title of 60, no padding and rows of 200 + 10, row 2 gives
            // 40 + 60 + 420 - 40 = 480.
            float y = -rect->anchoredPosition().y + (title ? title->sizeDelta().y : 0.0f) +
                      grid->padding().top + row * (grid->cellSize().y + grid->spacing().y) -
                      kGroupGap;
            // no further than the end of the list
            if (auto* port = dynamic_cast<engine::RectTransform*>(groupParent->parent())) {
                // A list of 840 in a view of 600 can scroll by 240, so a target of 480 becomes
                // 240. A list shorter than the view makes last negative, which max turns into 0.
                const float last = groupParent->sizeDelta().y - port->rect().height;
                y = std::min(y, std::max(0.0f, last));
            }
            groupParent->SetAnchoredPosition({0.0f, std::max(0.0f, y)});
            return true;
        }
    }
    return false;
}

bool ShopWindow::ScrollToBoosts() {
    auto* rect = boost ? dynamic_cast<engine::RectTransform*>(&boost->transform()) : nullptr;
    if (groupParent == nullptr || rect == nullptr) {
        return false;
    }
    // Group positions run downwards as negative y, so the sign is flipped: a group at -540 gives
    // 540 - 40 = 500.
    float y = -rect->anchoredPosition().y - kGroupGap;  // the gap above the title shows too
    if (auto* port = dynamic_cast<engine::RectTransform*>(groupParent->parent())) {
        const float last = groupParent->sizeDelta().y - port->rect().height;
        y = std::min(y, std::max(0.0f, last));
    }
    groupParent->SetAnchoredPosition({0.0f, std::max(0.0f, y)});
    return true;
}

void ShopWindow::LayoutGroups() {
    if (groupParent == nullptr) {
        return;
    }
    // y walks down from the top gap. With heights of 460 and 260 the groups land at -40 and -540,
    // and y ends at -840. An absent group takes up neither space nor gap.
    float y = -kGroupGap;
    for (ShopGroupView* group :
         {static_cast<ShopGroupView*>(timeWarp), static_cast<ShopGroupView*>(boost)}) {
        auto* rect = group ? dynamic_cast<engine::RectTransform*>(&group->transform()) : nullptr;
        if (rect == nullptr) {
            continue;
        }
        const float height = GroupHeight(*group);
        rect->SetAnchoredPosition({0.0f, y});
        rect->SetSizeDelta({rect->sizeDelta().x, height});
        y -= height + kGroupGap;
    }
    // The full length includes a gap below the last group, 840 in the example above. Both scroll
    // methods work out their limit from this height.
    groupParent->SetSizeDelta({groupParent->sizeDelta().x, -y});
}
