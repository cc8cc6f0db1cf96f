#pragma once
// GroupItemView: one item card of the shop (a RefShop row through its ShopItemInfo): a title,
// an icon with its multiplier or duration, and the buy button with the price. The two kinds
// of card differ only in what they show and, for time warps, the coins that fly on a buy:
// TimeWarpView and BoostView below.

#include <cstdint>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class BoostInfo;
class ShopItemInfo;

class GroupItemView {
public:
    virtual ~GroupItemView();

    // Stores the card, finds its controls and binds the buy button.
    virtual void Init(engine::GameObject& _go);
    // Stores the row and shows the card.
    virtual void SetData(ShopItemInfo* _info);
    // Hides the card.
    virtual void Clear();
    // The price on the buy button, with its currency icon (shared by both kinds).
    virtual void Refresh();
    // Buys when the row's condition holds; a diamond price the player cannot pay shows
    // "Not much diamonds".
    virtual void OnClick();

    // The price as shown: diamonds as a plain number, "FREE" for a free item, and for an item
    // that a cash level unlocks (nothing is paid) that level: "at 100K".
    static std::string PriceText(const ShopItemInfo& info);

    // ---- data
    engine::GameObject* go = nullptr;
    engine::Text* txtTitle = nullptr;      // "BG/txtCount"
    engine::Image* imgIcon = nullptr;      // "BG/bg/icon (1)"
    engine::Text* txtMul = nullptr;        // "BG/bg/txtMul"
    engine::Button* button = nullptr;      // "BG/btnBuy"
    engine::Text* txtCost = nullptr;       // "BG/btnBuy/txtCount"
    engine::Image* imgCostIcon = nullptr;  // "BG/btnBuy/icon": the price's currency
    ShopItemInfo* info = nullptr;
};

// A time warp: the cash it would pay now (total income x its seconds) and its duration.
class TimeWarpView : public GroupItemView {
public:
    explicit TimeWarpView(engine::GameObject& card) { Init(card); }
    void Init(engine::GameObject& _go) override;
    void SetData(ShopItemInfo* _info) override;
    void Refresh() override;
    // A bought time warp flies 20 coins from the card to the top bar.
    void OnClick() override;
};

// A boost item: its multiplier, its description and the boost's icon; while that multiplier
// runs, the time it still has ("3h 59m left"), to which another take adds its hours.
class BoostView : public GroupItemView {
public:
    explicit BoostView(engine::GameObject& card) { Init(card); }
    void Init(engine::GameObject& _go) override;
    void SetData(ShopItemInfo* _info) override;
    void Refresh() override;

    // "3h 59m left", "12m 05s left", "40s left" for whole seconds still to run (> 0).
    static std::string TimeLeftText(std::int64_t seconds);

    BoostInfo* boostInfo = nullptr;
    engine::GameObject* timeLeft = nullptr;  // "BG/bg/timeLeft", shown while the boost runs
    engine::Text* txtTimeLeft = nullptr;     // "BG/bg/timeLeft/Text"
};
