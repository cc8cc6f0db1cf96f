#pragma once
// ShopGroupView: one group of the shop's scrolled list: an authored title and a grid of item
// cards of one kind, built from the group's card template and grown on demand. The two groups
// are TimeWarpGroup (time warps) and BoostGroup (boost items), below.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/refdata/RefEnums.h"
#include "game/ui/GroupItemView.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class ShopGroupView : public engine::Component {
public:
    // Finds the title and the card pattern ("plane/item", hidden).
    virtual void Init();
    // One card per shop row of the group's kind, in table order; cards beyond are hidden.
    virtual void RefreshList();
    // Refreshes the cards shown (prices turn green or grey as the wallet changes).
    void RefreshCards();
    // Cards shown now.
    std::size_t shownCount() const { return shown_; }

    engine::Text* txtTitle = nullptr;          // "title/Text", authored
    engine::GameObject* itemPrefab = nullptr;  // "plane/item"
    std::vector<std::unique_ptr<GroupItemView>> viewList;

protected:
    virtual ItemType Kind() const = 0;
    virtual const char* CardTemplate() const = 0;
    virtual std::unique_ptr<GroupItemView> MakeView(engine::GameObject& card) const = 0;

private:
    std::size_t shown_ = 0;
};

class TimeWarpGroup : public ShopGroupView {
protected:
    ItemType Kind() const override { return ItemType::TimeWarp; }
    const char* CardTemplate() const override { return "ui/Prefab/TimeWarpCard"; }
    std::unique_ptr<GroupItemView> MakeView(engine::GameObject& card) const override {
        return std::make_unique<TimeWarpView>(card);
    }
};

class BoostGroup : public ShopGroupView {
protected:
    ItemType Kind() const override { return ItemType::Boost; }
    const char* CardTemplate() const override { return "ui/Prefab/BoostCard"; }
    std::unique_ptr<GroupItemView> MakeView(engine::GameObject& card) const override {
        return std::make_unique<BoostView>(card);
    }
};
