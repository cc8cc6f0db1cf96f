#include "game/ui/MaskItemView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

MaskItemView::MaskItemView(engine::GameObject& itemGO) : item_(&itemGO) {}

void MaskItemView::SetData(engine::Transform& winTR) {
    engine::GameObject* item = item_.get();
    if (item == nullptr) {
        return;
    }
    item->SetLayer(winTR.gameObject().layer());
    item->SetName("Mask");
    item->transform().SetParent(winTR.parent(), false);
    // The mask takes the window's place and the window moves one up, right above its mask.
    item->transform().SetSiblingIndex(winTR.GetSiblingIndex());
    if (winTR.GetSiblingIndex() < item->transform().GetSiblingIndex()) {
        // The mask came from below the window: the window steps over it.
        winTR.SetSiblingIndex(item->transform().GetSiblingIndex());
    }
    State = UIMaskState::Use;
    item->SetActive(true);
}

void MaskItemView::ClearData() {
    State = UIMaskState::None;
    if (engine::GameObject* item = item_.get()) {
        item->SetActive(false);
    }
}
