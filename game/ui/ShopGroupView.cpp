/*
 * Matches a pool of card views to the shop rows of one kind. RefreshList adds views when rows
 * outnumber them and clears the surplus without destroying it; RefreshCards then updates only the
 * first shown_ views.
 */
#include "game/ui/ShopGroupView.h"

#include "engine/core/GameObject.h"
#include "engine/gui/Text.h"
#include "game/framework/Util.h"
#include "game/model/ShopMgr.h"
#include "game/ui/ListViews.h"

void ShopGroupView::Init() {
    txtTitle = Util::GetChildControl<engine::Text>(gameObject(), "title/Text");
    itemPrefab = ListViews::FindTemplate(transform(), "plane/item");
}

void ShopGroupView::RefreshList() {
    const std::vector<ShopItemInfo*>& rows = ShopMgr::Instance().GetTypeList(Kind());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        while (viewList.size() <= i) {
            engine::GameObject* card = ListViews::MakeCard(itemPrefab, CardTemplate());
            if (card == nullptr) {
                // Leaves only the inner loop; the check below then skips this row.
                break;
            }
            viewList.push_back(MakeView(*card));
        }
        if (i < viewList.size()) {
            viewList[i]->SetData(rows[i]);
        }
    }
    // With 5 rows but only 3 cards made, 3 count as shown.
    shown_ = std::min(rows.size(), viewList.size());
    for (std::size_t i = rows.size(); i < viewList.size(); ++i) {
        viewList[i]->Clear();
    }
}

void ShopGroupView::RefreshCards() {
    for (std::size_t i = 0; i < shown_; ++i) {
        viewList[i]->Refresh();
    }
}
