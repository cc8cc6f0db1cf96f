#pragma once
// StateLook: how a control shows its state, named in one place so that every price button says
// the same thing the same way: green, the player can pay it now; grey, not yet; blue, a diamond
// price the player can pay. A state is never told by colour alone: a grey price still shows its
// figure, and a tap on it says why ("Not much cash", "Not much diamonds").
//
//   StateLook::SetButton(btnUnlock, floor.CanUnlock() ? StateLook::Price::Affordable
//                                                     : StateLook::Price::Unaffordable);

#include <string_view>

namespace engine {
class Button;
}

namespace StateLook {

enum class Price {
    Affordable,         // a cash price (or a free step) the player can pay now
    Unaffordable,       // any price the player cannot pay yet
    DiamondAffordable,  // a diamond price the player can pay now
};

// The button sprite of a state, in the atlas "UI".
std::string_view ButtonSprite(Price state);
// Gives the button's image the state's sprite (unless it shows it already); nothing for a
// missing button.
void SetButton(engine::Button* button, Price state);

// A floor's upgrade button is tinted rather than swapped: light blue affordable, deep blue not.
inline constexpr std::string_view kUpgradeAffordableTint = "#58C3FF";
inline constexpr std::string_view kUpgradeUnaffordableTint = "#0080C8";

}  // namespace StateLook
