#pragma once
// TopDataWindow: the wallet bar across the top of the factory screen — cash and diamonds, an
// add button each (both open the shop), the settings button, and a close button that a
// full-screen window borrows (ShowTopClose). Everything that pays the player posts
// ShowFlyCoin; the bar then flies coin or diamond icons from the paying spot to its read-out.

#include <string>

#include "game/framework/BoxArray.h"
#include "game/framework/MsgSubscriptions.h"
#include "game/ui/BaseWindowWrapper.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class TopDataWindow : public BaseWindowWrapper<TopDataWindow> {
public:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void RefreshCurrency();
    // While held (a prize credited before it is shown: the spin wheel's), the read-outs keep
    // their figures; the last release shows the wallet again. Holds nest.
    static void HoldCurrency(bool hold);
    void OnMoneyClick();
    void OnDiamondClick();
    void OnCloseClick();
    void OnSettingClick();
    void ShowTopClose(const BoxArray& objs);
    void ShowFlyCoin(const BoxArray& objs);
    void GoldChange(const BoxArray& objs);
    void DiamondChange(const BoxArray& objs);

    engine::Text* txtCurrency = nullptr;      // "Root/up/BG/Coin/Text"
    engine::Text* txtDiamond = nullptr;       // "Root/up/BG/Diamond/Text"
    engine::Image* imgCoin = nullptr;         // "Root/up/BG/Coin/imgIcon"
    engine::Image* imgDiamond = nullptr;      // "Root/up/BG/Diamond/imgIcon"
    engine::Button* btnAddMoney = nullptr;    // "Root/up/BG/Coin/BtnAdd"
    engine::Button* btnAddDiamond = nullptr;  // "Root/up/BG/Diamond/BtnAdd"
    engine::Button* btnClose = nullptr;       // "Root/up/btnClose", hidden at first
    engine::Button* btnSetting = nullptr;     // "Root/up/btnSetting": opens the settings
    std::string closeWindowName;              // the window the close button closes

    // The cash read-out counts up while a burst of coins lands on it: it shows `shownGold`,
    // which runs from `countFrom` to the wallet between the first coin's landing and the last.
    double shownGold = 0.0;
    bool counting = false;
    double countFrom = 0.0;
    double countStartAt = 0.0;  // unscaled seconds
    double countEndAt = 0.0;

protected:
    void Update() override;

private:
    void ShowGold(double value);
    void Bind(bool add);

    MsgSubscriptions subscriptions_;  // the bus listeners of InitMsg
    int holds_ = 0;                   // HoldCurrency(true) calls not yet released
};
