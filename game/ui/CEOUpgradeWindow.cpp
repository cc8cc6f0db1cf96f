/*
 * Shows one CEO and sells that CEO's next level, with everything on screen derived from the stored
 * ceoInfo pointer. OpenWindow stores the pointer and then asks WindowMgr to open the window, and
 * OnPreOpen draws it through Refresh. A successful purchase calls Refresh directly, because this
 * window listens to no bus message. InitMsg and ClearMsg bind and unbind the same two handlers, so
 * they have to be changed as a pair.
 */
#include "game/ui/CEOUpgradeWindow.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "game/framework/Util.h"
#include "game/model/CEOInfo.h"
#include "game/refdata/RefCEO.h"
#include "game/ui/CEOView.h"
#include "game/ui/WindowKit.h"
#include "game/ui/WindowMgr.h"

namespace {
constexpr int kMaxLv = 5;
}

void CEOUpgradeWindow::OpenWindow(CEOInfo* _info) {
    // Stored before the open call because OnPreOpen draws from it; the other order would draw the
    // previous CEO.
    ceoInfo = _info;
    WindowMgr::Instance().OpenWindow<CEOUpgradeWindow>();
}

void CEOUpgradeWindow::InitCtrl() {
    const engine::GameObject& go = gameObject();
    btnClose = Util::GetChildControl<engine::Button>(go, "Root/BG/btnClose");
    txtTitle = Util::GetChildControl<engine::Text>(go, "Root/BG/title");
    imgIcon = Util::GetChildControl<engine::Image>(go, "Root/BG/icon");
    txtDesc = Util::GetChildControl<engine::Text>(go, "Root/BG/Text (1)");
    txtSkillDesc = Util::GetChildControl<engine::Text>(go, "Root/BG/Text (2)");
    btnHire = Util::GetChildControl<engine::Button>(go, "Root/BG/btnHire");
    txtCost = Util::GetChildControl<engine::Text>(go, "Root/BG/btnHire/txtCount");
    txtLv = Util::GetChildControl<engine::Text>(go, "Root/BG/txtLv");
}

void CEOUpgradeWindow::OnPreOpen() {
    Refresh();
}

void CEOUpgradeWindow::InitMsg() {
    WindowKit::Bind(btnClose, {this, &CEOUpgradeWindow::OnCloseClick});
    WindowKit::Bind(btnHire, {this, &CEOUpgradeWindow::OnHireClick});
}

void CEOUpgradeWindow::ClearMsg() {
    WindowKit::Unbind(btnClose, {this, &CEOUpgradeWindow::OnCloseClick});
    WindowKit::Unbind(btnHire, {this, &CEOUpgradeWindow::OnHireClick});
}

void CEOUpgradeWindow::OnCloseClick() {
    WindowKit::PlaySound("click");
    WindowMgr::Instance().CloseWindow<CEOUpgradeWindow>();
}

void CEOUpgradeWindow::OnHireClick() {
    // At level 5 a press ends here silently, so the diamonds tip appears only when a level is
    // still for sale.
    if (ceoInfo == nullptr || ceoInfo->Lv() >= kMaxLv) {
        return;
    }
    if (ceoInfo->CanUpgrade()) {
        WindowKit::PlaySound("cost");
        ceoInfo->Upgrade(false);
        Refresh();
    } else {
        WindowKit::TipNotEnoughDiamonds();
    }
}

void CEOUpgradeWindow::Refresh() {
    // Without a CEO or its reference row, the labels keep whatever they showed before.
    if (ceoInfo == nullptr || ceoInfo->refCEO == nullptr) {
        return;
    }
    const RefCEO& ref = *ceoInfo->refCEO;
    // Level 4 still gives a price and a button; level 5 gives neither, and no next price is asked
    // for.
    const bool belowMax = ceoInfo->Lv() < kMaxLv;
    WindowKit::SetLabel(txtTitle, ref.Name);
    Util::SetText(txtLv, "Lv {0} / {1}", {ceoInfo->Lv(), kMaxLv});
    WindowKit::SetLabel(txtSkillDesc, CEOView::SkillText(*ceoInfo));
    Util::SetSprite(imgIcon, ref.GetIconName(), "UI", false);
    WindowKit::SetLabel(txtDesc, ref.Desc);
    WindowKit::SetLabel(txtCost, belowMax ? CEOView::UpgradePriceText(*ceoInfo) : "Max");
    WindowKit::SetShown(btnHire, belowMax);
    WindowKit::SetAffordable(btnHire, ceoInfo->CanUpgrade());
}
