#pragma once
// ShopItemState: how a shop item shows in the shop.

#include <string_view>

enum class ShopItemState : int {
    InUse = 0,
    CanUse = 1,
    Lock = 2,
};

constexpr std::string_view EnumName(ShopItemState state) {
    switch (state) {
        case ShopItemState::InUse:
            return "InUse";
        case ShopItemState::CanUse:
            return "CanUse";
        case ShopItemState::Lock:
            return "Lock";
    }
    return {};
}
