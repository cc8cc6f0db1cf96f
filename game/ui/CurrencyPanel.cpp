/*
 * Copies the wallet's two balances into labels and sends both add buttons to the shop. Each
 * currency message ends in Refresh, which reads both totals from CurrencyMgr, so the labels don't
 * depend on what a message carries. InitMsg and ClearMsg switch the buttons and the bus listeners
 * on and off together, and InitCtrl must come before them because it finds the buttons.
 */
#include "game/ui/CurrencyPanel.h"

#include "engine/gui/Button.h"
#include "engine/gui/ButtonBindings.h"
#include "engine/gui/Text.h"
#include "game/framework/AcNumMgr.h"
#include "game/framework/Send.h"
#include "game/framework/SoundMgr.h"
#include "game/framework/Util.h"
#include "game/model/CurrencyMgr.h"
#include "game/ui/WindowMgr.h"

void CurrencyPanel::InitCtrl() {
    txtGold = Util::GetChildControl<engine::Text>(gameObject(), "Coin/Text");
    txtDiamond = Util::GetChildControl<engine::Text>(gameObject(), "Diamond/Text");
    btnAddGold = Util::GetChildControl<engine::Button>(gameObject(), "Coin/BtnAdd");
    btnAddDiamond = Util::GetChildControl<engine::Button>(gameObject(), "Diamond/BtnAdd");
}

void CurrencyPanel::OnPreOpen() {
    Refresh();
}

void CurrencyPanel::Refresh() {
    const CurrencyMgr& wallet = CurrencyMgr::Instance();
    // A missing label is skipped on its own, so the other one still updates.
    if (txtGold != nullptr) {
        txtGold->SetText(AcNumMgr::ACNum(wallet.Gold(), false, 3));
    }
    if (txtDiamond != nullptr) {
        txtDiamond->SetText(AcNumMgr::ACNum(wallet.Diamond(), false, 3));
    }
}

void CurrencyPanel::InitMsg() {
    BindButtons(true);
    subscriptions_.Subscribe(this, {{SendType::GoldChange, &CurrencyPanel::GoldChange},
                                    {SendType::DiamondChange, &CurrencyPanel::DiamondChange}});
}

void CurrencyPanel::ClearMsg() {
    BindButtons(false);
    // The subscription object remembers what InitMsg registered, so the list isn't repeated here.
    subscriptions_.Unsubscribe();
}

// Adding and removing share one table, so a new button entered here is both bound and unbound.
void CurrencyPanel::BindButtons(bool add) {
    engine::ButtonBindings::Set(add, {{btnAddGold, {this, &CurrencyPanel::OnAddClick}},
                                      {btnAddDiamond, {this, &CurrencyPanel::OnAddClick}}});
}

void CurrencyPanel::OnAddClick() {
    SoundMgr::Instance().PlaySound("click");
    WindowMgr::Instance().OpenWindow("ShopWindow");
}

void CurrencyPanel::GoldChange(const BoxArray& /*objs*/) {
    Refresh();
}

void CurrencyPanel::DiamondChange(const BoxArray& /*objs*/) {
    Refresh();
}
