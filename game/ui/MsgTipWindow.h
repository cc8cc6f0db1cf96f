#pragma once
// MsgTipWindow: the short pop-up message of the game ("Not much cash"). ShowTip sets its line
// and opens it; it closes by itself 1.5 s later (plus its 0.5 s closing animation), or 0.5 s
// after a tap on it. A ShowTip while a tip is shown only replaces the text: the count goes on.

#include <initializer_list>
#include <string_view>

#include "engine/core/Routine.h"
#include "game/framework/FormatArg.h"
#include "game/ui/BaseWindowWrapper.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace engine

class MsgTipWindow : public BaseWindowWrapper<MsgTipWindow> {
public:
    // Called on Instance(): the text is `titleStr` formatted with `objs` ("Get {0} Cash!").
    void ShowTip(std::string_view titleStr, std::initializer_list<FormatArg> objs = {});
    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnCloseClick();

    // A delayed close is waiting (the closing animation plays).
    bool closing() const { return coDelay.IsRunning(); }

    engine::Text* txtTitle = nullptr;    // "imgBG/txtTitle"
    engine::Animator* m_anim = nullptr;  // on "imgBG", trigger "Close"
    engine::Button* btnClose = nullptr;  // "btnClose"
    float curTime = 0.0f;                // seconds shown so far
    float closeTime = 1.5f;              // seconds before it starts closing
    engine::GameObject* BG = nullptr;    // "imgBG"
    engine::RoutineHandle coDelay;       // the pending delayed close

protected:
    void Update() override;

private:
    engine::Routine DelayClose();
};
