#pragma once
// CurrencyPanel: cash and diamond read-outs with an add button each (both open the shop),
// refreshed on GoldChange and DiamondChange. It has a window's hook names but no window calls
// them: the wallet read-out in play is TopDataWindow's. Children: "Coin/Text",
// "Diamond/Text", "Coin/BtnAdd", "Diamond/BtnAdd".

#include "engine/core/Component.h"
#include "game/framework/BoxArray.h"
#include "game/framework/MsgSubscriptions.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class CurrencyPanel : public engine::Component {
public:
    void InitCtrl();
    void OnPreOpen();
    void OnOpen() {}
    void InitMsg();
    void ClearMsg();

    void Refresh();
    void OnAddClick();
    void GoldChange(const BoxArray& objs);
    void DiamondChange(const BoxArray& objs);

    engine::Text* txtGold = nullptr;
    engine::Text* txtDiamond = nullptr;
    engine::Button* btnAddGold = nullptr;
    engine::Button* btnAddDiamond = nullptr;

private:
    void BindButtons(bool add);

    MsgSubscriptions subscriptions_;  // the bus listeners of InitMsg
};
