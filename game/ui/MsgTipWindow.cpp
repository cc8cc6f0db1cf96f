/*
 * Runs a tip in two stages, a count and a delayed close. Update adds frame time to curTime and, at
 * closeTime, triggers the animation and starts DelayClose, whose handle coDelay marks the second
 * stage. A tap only moves curTime to the limit, so both ways of closing pass through Update.
 */
#include "game/ui/MsgTipWindow.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "game/framework/CoDelegator.h"
#include "game/framework/Util.h"

namespace {
constexpr float kCloseAnimSeconds = 0.5f;
}

void MsgTipWindow::ShowTip(std::string_view titleStr, std::initializer_list<FormatArg> objs) {
    Util::SetText(txtTitle, titleStr, objs);
    WindowMgr::Instance().OpenWindow<MsgTipWindow>();
}

void MsgTipWindow::InitCtrl() {
    txtTitle = Util::GetChildControl<engine::Text>(gameObject(), "imgBG/txtTitle");
    m_anim = Util::GetChildControl<engine::Animator>(gameObject(), "imgBG");
    btnClose = Util::GetChildControl<engine::Button>(gameObject(), "btnClose");
    if (engine::Transform* bg = transform().Find("imgBG")) {
        BG = &bg->gameObject();
    }
}

void MsgTipWindow::OnPreOpen() {
    curTime = 0.0f;
}

void MsgTipWindow::OnOpen() {
    if (m_anim != nullptr) {
        m_anim->ResetToDefaultPose();
        m_anim->Play("Show");
    }
    // A close still pending from the last showing would otherwise shut the newly opened tip.
    if (coDelay.IsRunning()) {
        CoDelegator::StopCoroutineEx(coDelay);
        coDelay = {};
    }
}

void MsgTipWindow::InitMsg() {
    if (btnClose != nullptr) {
        btnClose->onClick().AddListener({this, &MsgTipWindow::OnCloseClick});
    }
}

void MsgTipWindow::ClearMsg() {
    if (btnClose != nullptr) {
        btnClose->onClick().RemoveListener({this, &MsgTipWindow::OnCloseClick});
    }
}

void MsgTipWindow::OnCloseClick() {
    if (!coDelay.IsRunning()) {
        curTime = closeTime;  // starts closing on the next frame
    }
}

void MsgTipWindow::Update() {
    // Without this the count would go on during the closing animation and could start a second
    // close.
    if (coDelay.IsRunning()) {
        return;
    }
    curTime += world().time().deltaTime();
    if (curTime < closeTime) {
        return;
    }
    curTime = 0.0f;
    if (m_anim != nullptr) {
        m_anim->SetTrigger("Close");
    }
    coDelay = CoDelegator::Coroutine(DelayClose(), "MsgTipWindow");
}

engine::Routine MsgTipWindow::DelayClose() {
    co_await engine::WaitForSeconds{kCloseAnimSeconds};
    WindowMgr::Instance().CloseWindow<MsgTipWindow>();
    coDelay = {};
}
