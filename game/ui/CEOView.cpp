/*
 * Fills one roster card from a CEOInfo and passes its upgrade tap on to that object. SetData
 * stores the pointer, sets the portrait, shows the card and ends in Refresh, which rereads the
 * level, texts and button state. The card keeps no copy of the level or price, so a change in the
 * model appears when SetData or Refresh runs again.
 */
#include "game/ui/CEOView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "game/framework/AcNumMgr.h"
#include "game/framework/NumberText.h"
#include "game/framework/TextFormat.h"
#include "game/framework/Util.h"
#include "game/model/CEOInfo.h"
#include "game/refdata/RefCEO.h"
#include "game/refdata/RefCEOSkill.h"
#include "game/ui/WindowKit.h"

namespace {
// The upgrade button shows for levels 1 to 4. At level 0 the lock shows instead, and from level 5
// on neither does.
constexpr int kMaxLv = 5;
}

CEOView::CEOView(engine::GameObject& card) : go(&card) {
    imgIcon = Util::GetChildControl<engine::Image>(card, "BG/icon");
    txtLv = Util::GetChildControl<engine::Text>(card, "BG/Text");
    txtTitle = Util::GetChildControl<engine::Text>(card, "BG/Text (1)");
    txtDesc = Util::GetChildControl<engine::Text>(card, "BG/Text (2)");
    txtCost = Util::GetChildControl<engine::Text>(card, "BG/btnCollect/txtCount");
    btnUpgrade = Util::GetChildControl<engine::Button>(card, "BG/btnCollect");
    if (engine::Transform* lock = card.transform().Find("unactive")) {
        imgLock = &lock->gameObject();
    }
    // Bound once per view rather than in SetData, so giving a reused card another CEO does not
    // stack a second listener.
    WindowKit::Bind(btnUpgrade, {this, &CEOView::OnUpgradeClick});
}

CEOView::~CEOView() = default;

void CEOView::SetData(CEOInfo* _info) {
    ceoInfo = _info;
    if (ceoInfo != nullptr && ceoInfo->refCEO != nullptr) {
        go->SetName("Ceo_" + std::to_string(ceoInfo->refCEO->Index));  // stable for the driver
        Util::SetSprite(imgIcon, ceoInfo->refCEO->GetIconName(), "UI", false);
    }
    WindowKit::SetShown(go, true);
    Refresh();
}

void CEOView::Refresh() {
    if (ceoInfo == nullptr || ceoInfo->refCEO == nullptr) {
        return;
    }
    const int lv = ceoInfo->Lv();
    Util::SetText(txtLv, "Lv {0}", {lv});
    WindowKit::SetLabel(txtTitle, ceoInfo->refCEO->Name);
    WindowKit::SetLabel(txtDesc, SkillText(*ceoInfo));
    WindowKit::SetLabel(txtCost, UpgradePriceText(*ceoInfo));
    WindowKit::SetShown(btnUpgrade, lv > 0 && lv < kMaxLv);
    WindowKit::SetAffordable(btnUpgrade, ceoInfo->CanUpgrade());
    WindowKit::SetShown(imgLock, lv <= 0);
}

void CEOView::Clear() {
    WindowKit::SetShown(go, false);
}

void CEOView::OnUpgradeClick() {
    if (ceoInfo == nullptr) {
        return;
    }
    // Checked again at the tap, because the look set by the last Refresh may be older than the
    // player's balance.
    if (!ceoInfo->CanUpgrade()) {
        WindowKit::TipNotEnoughDiamonds();
        return;
    }
    WindowKit::PlaySound("cost");
    ceoInfo->Upgrade(false);
}

std::string CEOView::SkillText(const CEOInfo& info) {
    std::string text;
    // An unhired CEO shows what its first level gives ("+5% cash per product"), not +0%.
    const float lv = static_cast<float>(info.Lv() > 0 ? info.Lv() : 1);
    for (const RefCEOSkill* skill : info.skillList) {
        if (skill == nullptr) {
            continue;
        }
        // The bonus grows linearly with the level: Add 0.05 at level 3 gives 0.15, shown as +15.
        // An AwayTime skill with Add 2 at level 3 stays 6 and reads +6.
        float v = skill->Add * lv;
        if (skill->CEOSkillType != CEOSkillType::AwayTime) {
            v *= 100.0f;  // shown as a percentage figure
        }
        std::string figure = NumberText::ToText(v);
        if (v >= 0.0f) {
            figure.insert(figure.begin(), '+');
        }
        // The break goes before each line but the first, so a skipped null skill leaves no blank
        // line.
        if (!text.empty()) {
            text += '\n';
        }
        text += Format(skill->Desc, figure);
    }
    return text;
}

std::string CEOView::UpgradePriceText(const CEOInfo& info) {
    return AcNumMgr::ACNum(info.GetCost(), false, 3);
}
