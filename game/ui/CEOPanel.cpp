/*
 * Shows one portrait for each CEO whose level is above zero, beneath a fixed button that opens the
 * CEO window. RefreshList runs before opening and on every CEOUpgrade message, matching portraits
 * to CEOs by position and reusing those already built. Surplus portraits are hidden, not
 * destroyed, so viewList only grows, while ceoCount holds the number in use and drives
 * GetBottomPos.
 */
#include "game/ui/CEOPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/gui/Button.h"
#include "engine/gui/GridLayoutGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "game/framework/LocalAssetMgr.h"
#include "game/framework/Send.h"
#include "game/framework/SoundMgr.h"
#include "game/framework/ToolMgr.h"
#include "game/framework/Util.h"
#include "game/model/CEOInfo.h"
#include "game/model/CEOMgr.h"
#include "game/refdata/RefCEO.h"
#include "game/ui/WindowHooks.h"
#include "game/ui/WindowMgr.h"

namespace {
// The template of one portrait; the panel's hidden "Ceo00 (1)" is built from it too.
constexpr const char* kPortraitPrefab = "CEOPortrait";
}  // namespace

// ---- CEOPanelBtnView

CEOPanelBtnView::CEOPanelBtnView(engine::GameObject& portrait) : go(&portrait) {
    btnClick = Util::GetChildControl<engine::Button>(portrait, "BtnCeo");
    imgIcon = Util::GetChildControl<engine::Image>(portrait, "BtnCeo/Image");
    if (btnClick != nullptr) {
        // The listener captures this, so the view must stay at one address; viewList therefore
        // holds pointers, and growing it moves no view.
        btnClick->onClick().AddListener(engine::UIAction([this] { OnClick(); }));
    }
}

CEOPanelBtnView::~CEOPanelBtnView() = default;

void CEOPanelBtnView::SetData(CEOInfo* _info) {
    // Replaced at each refresh, so a click acts on the CEO shown now, not the one the portrait was
    // built for.
    info = _info;
    if (info != nullptr && info->refCEO != nullptr) {
        ToolMgr::SetSprite(imgIcon, info->refCEO->GetIconName(), "UI", false);
    }
    go->SetActive(true);
}

void CEOPanelBtnView::Clear() {
    // Only hides the object; the next SetData shows it again.
    go->SetActive(false);
}

void CEOPanelBtnView::OnClick() {
    if (info == nullptr) {
        return;
    }
    // The upgrade window takes its CEO before it opens.
    if (WindowHooks::openCEOUpgrade) {
        WindowHooks::openCEOUpgrade(info);
    } else {
        WindowMgr::Instance().OpenWindow("CEOUpgradeWindow");
    }
}

// ---- CEOPanel

void CEOPanel::InitCtrl() {
    btnCEO = Util::GetChildControl<engine::Button>(gameObject(), "Ceo00/BtnCeo");
    if (engine::Transform* prefab = transform().Find("Ceo00 (1)")) {
        ceoBtnPrefab = &prefab->gameObject();
        // Stays hidden for good: RefreshList uses it only to find the parent for new portraits,
        // and builds none without it.
        ceoBtnPrefab->SetActive(false);
    }
    gridLayout = GetComponent<engine::GridLayoutGroup>();
}

void CEOPanel::OnPreOpen() {
    RefreshList();
}

void CEOPanel::InitMsg() {
    if (btnCEO != nullptr) {
        btnCEO->onClick().AddListener({this, &CEOPanel::OnBtnCEOClick});
    }
    Send::RegisterMsg(SendType::CEOUpgrade, BroadcastCallBack(this, &CEOPanel::CEOUpgrade));
}

void CEOPanel::ClearMsg() {
    if (btnCEO != nullptr) {
        btnCEO->onClick().RemoveListener({this, &CEOPanel::OnBtnCEOClick});
    }
    // Must name the same object and method as InitMsg, since that pair identifies the callback to
    // remove.
    Send::UnregisterMsg(SendType::CEOUpgrade, BroadcastCallBack(this, &CEOPanel::CEOUpgrade));
}

void CEOPanel::OnBtnCEOClick() {
    SoundMgr::Instance().PlaySound("click");
    WindowMgr::Instance().OpenWindow("CEOWindow");
}

void CEOPanel::CEOUpgrade(const BoxArray& /*objs*/) {
    // The whole list is redone because an upgrade from level 0 to 1 adds a portrait.
    RefreshList();
}

void CEOPanel::RefreshList() {
    int count = 0;
    // With levels 2, 0 and 1 and no views yet, the second CEO is skipped, two portraits are built
    // and count ends at 2.
    for (const auto& ceo : CEOMgr::Instance().infoList) {
        if (ceo->Lv() <= 0) {
            continue;
        }
        if (count >= static_cast<int>(viewList.size())) {
            if (ceoBtnPrefab == nullptr) {
                break;
            }
            // A copy of the hidden template portrait: built from the same UI prefab.
            const auto prefab = LocalAssetMgr::Instance().Load_UIPrefab(kPortraitPrefab);
            engine::GameObject* copy =
                prefab ? world().Instantiate(*prefab, ceoBtnPrefab->transform().parent()) : nullptr;
            if (copy == nullptr) {
                break;
            }
            // Named after the CEO it is first built for; the name stays when a later refresh gives
            // the portrait to another.
            copy->SetName("Ceo_" + std::to_string(ceo->refCEO ? ceo->refCEO->Index : count));
            viewList.push_back(std::make_unique<CEOPanelBtnView>(*copy));
        }
        viewList[static_cast<size_t>(count)]->SetData(ceo.get());
        ++count;
    }
    // If three portraits exist and count is now 2, the one at index 2 is hidden.
    for (size_t i = static_cast<size_t>(count); i < viewList.size(); ++i) {
        viewList[i]->Clear();
    }
    ceoCount = count;
}

engine::Vector3 CEOPanel::GetBottomPos() const {
    const auto& rect = static_cast<const engine::RectTransform&>(transform());
    const engine::Vector2 pos = rect.anchoredPosition();
    const float h = gridLayout != nullptr ? gridLayout->cellSize().y : 0.0f;
    const float s = gridLayout != nullptr ? gridLayout->spacing().y : 0.0f;
    // Steps down one cell plus spacing for each portrait and once more, taking the grid as a
    // single column. With y 300, cell height 100, spacing 10 and two portraits the result is 300 -
    // 110 * 3 = -30. Without a grid, y is returned unchanged.
    return {pos.x, pos.y - (h + s) * static_cast<float>(ceoCount + 1), 0.0f};
}
