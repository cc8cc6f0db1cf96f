#pragma once
// WindowKit: the small steps the play windows share: null-safe button binding, showing and
// hiding controls, the button sounds, the "Not much diamonds" tip, rewarded advertisements
// asked for by placement, and the green / grey look of a price button.
//
//   WindowKit::Bind(btnClose, {this, &SpinWindow::OnCloseClick});
//   WindowKit::ShowRewardAD(ADType::Spin, [this] { SuccessAD(); });
//
// Stateless: every operation is static.

#include <functional>
#include <string_view>

#include "engine/core/math/Vector3.h"
#include "engine/gui/UIAction.h"
#include "game/framework/ADType.h"
#include "game/model/CurrencyType.h"

namespace engine {
class Button;
class Component;
class GameObject;
class Text;
class Transform;
}  // namespace engine

class WindowKit {
public:
    // Adds / removes the listener; nothing for a missing button. The one-button form of
    // engine::ButtonBindings (the one binding helper), for windows that bind button by button.
    static void Bind(engine::Button* button, const engine::UIAction& action);
    static void Unbind(engine::Button* button, const engine::UIAction& action);

    // Shows or hides the object of a control (nothing for a missing one).
    static void SetShown(engine::Component* control, bool shown);
    static void SetShown(engine::GameObject* object, bool shown);
    static bool IsShown(const engine::Component* control);

    // Sets a text as it stands (no format items), nothing for a missing control.
    static void SetLabel(engine::Text* text, std::string_view value);

    // SoundMgr's effect hook: "click", "cost", "up".
    static void PlaySound(std::string_view name);
    // The message tip's "Not much diamonds".
    static void TipNotEnoughDiamonds();

    // Asks for a rewarded advertisement of `placement`; `done` runs once the player has earned
    // the reward. Without a loaded advertisement nothing happens (the button does nothing).
    static void ShowRewardAD(ADType placement, std::function<void()> done);
    // One analytics design event ("ad_Spin_Reward_BtnDisplay").
    static void DesignEvent(std::string_view name);

    // Coins or diamonds fly from `from` (a world position) to the top bar's read-out.
    static void FlyCoins(CurrencyType currency, engine::Vector3 from, int count);

    // A window's panel pops in (scale up with a small overshoot, on unscaled time) for windows
    // whose own open hook must run at once.
    static void PopIn(engine::Transform* panel);

    // A price button is green when the player can pay it, grey when not yet.
    static void SetAffordable(engine::Button* button, bool affordable);
};
