/*
 * Passes small interface requests on to the engine or to the game's shared services and keeps
 * nothing between calls. SetShown, SetLabel and PopIn test their pointer first, so a window may
 * pass a control it does not have. Sounds, tips, advertisements and analytics go to the object or
 * service that handles them.
 */
#include "game/ui/WindowKit.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/ButtonBindings.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/tween/Tweens.h"
#include "game/framework/GameServices.h"
#include "game/framework/Send.h"
#include "game/framework/SoundMgr.h"
#include "game/framework/StateLook.h"
#include "game/framework/Util.h"
#include "game/ui/MsgTipWindow.h"

void WindowKit::Bind(engine::Button* button, const engine::UIAction& action) {
    engine::ButtonBindings::Add({{button, action}});
}

void WindowKit::Unbind(engine::Button* button, const engine::UIAction& action) {
    engine::ButtonBindings::Remove({{button, action}});
}

void WindowKit::SetShown(engine::Component* control, bool shown) {
    if (control != nullptr) {
        control->gameObject().SetActive(shown);
    }
}

void WindowKit::SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// A missing control counts as hidden, and the null test has to come first because the object is
// reached through the pointer.
bool WindowKit::IsShown(const engine::Component* control) {
    return control != nullptr && control->gameObject().activeSelf();
}

void WindowKit::SetLabel(engine::Text* text, std::string_view value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

void WindowKit::PlaySound(std::string_view name) {
    SoundMgr::Instance().PlaySound(std::string(name));
}

void WindowKit::TipNotEnoughDiamonds() {
    if (MsgTipWindow* tip = MsgTipWindow::Instance()) {
        tip->ShowTip("Not much diamonds");
    }
}

void WindowKit::ShowRewardAD(ADType placement, std::function<void()> done) {
    GameServices& services = GameServices::Get();
    // With no advertisement ready, `done` is dropped without being called, so a caller must not
    // leave clean-up or a waiting state to it.
    if (!services.isRewardADReady()) {
        return;
    }
    services.showRewardAD(placement, std::move(done));
}

void WindowKit::DesignEvent(std::string_view name) {
    GameServices::Get().designEvent(std::string(name));
}

void WindowKit::FlyCoins(CurrencyType currency, engine::Vector3 from, int count) {
    Send::SendMsg(SendType::ShowFlyCoin, {currency, from, count});
}

void WindowKit::PopIn(engine::Transform* panel) {
    if (panel == nullptr) {
        return;
    }
    // The start scale is set before the tween, since a panel already at full size would have
    // nothing to grow from. Width and height go from 0.6 to 1 in a quarter of a second; depth is 1
    // at both ends.
    panel->SetLocalScale({0.6f, 0.6f, 1.0f});
    engine::Tweens::Scale(*panel, engine::Vector3::one(), 0.25f)
        .SetEase(engine::Ease::OutBack)
        .SetUnscaledTime();
}

void WindowKit::SetAffordable(engine::Button* button, bool affordable) {
    StateLook::SetButton(
        button, affordable ? StateLook::Price::Affordable : StateLook::Price::Unaffordable);
}
