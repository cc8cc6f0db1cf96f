/*
 * Runs a window's life from construction through opening and closing, with the animation deciding
 * when the final hook fires. DoOpen and DoClose call the hooks in order and start a tween; its
 * completion, or the play method itself when nothing animates, calls OnOpen or OnClose. Both
 * directions share the same two tween handles, so starting one stops the other. Construct must
 * come first, since opening relies on the fade group it sets.
 */
#include "game/ui/BaseWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/gui/Button.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "game/framework/LocalAssetMgr.h"
#include "game/framework/Util.h"
#include "game/ui/MaskItemView.h"
#include "game/ui/WindowInfo.h"
#include "game/ui/WindowMgr.h"

namespace {

// Windows without a WindowInfo behave as one with every default.
const WindowInfo& DefaultInfo() {
    static const WindowInfo info;
    return info;
}

const engine::Vector3 kTipsDepth{0, 0, -200};

}  // namespace

const WindowInfo& BaseWindow::windowInfo() {
    // The raw pointer cannot tell that its component was destroyed, so infoRef_ is checked as
    // well. While no WindowInfo is found the search repeats at each call, so one added later is
    // picked up.
    if (m_windowInfo == nullptr || !infoRef_) {
        m_windowInfo = GetComponent<WindowInfo>();
        infoRef_ = m_windowInfo;
    }
    return m_windowInfo ? *m_windowInfo : DefaultInfo();
}

engine::RectTransform& BaseWindow::rect() const {
    // The cast is unchecked: the window's root must carry a RectTransform.
    return static_cast<engine::RectTransform&>(transform());
}

void BaseWindow::Construct(const std::string& name) {
    // Set first, because CloseWindow finds the window by this name.
    windowName_ = name;
    if (windowInfo().closeOnEmpty && emptyClose == nullptr) {
        const auto prefab = LocalAssetMgr::Instance().Load_UIPrefab("WindowClose");
        if (engine::GameObject* close =
                prefab ? world().Instantiate(*prefab, &transform()) : nullptr) {
            close->SetLayer(gameObject().layer());
            close->SetName("EmptyClose");
            close->transform().SetAsFirstSibling();  // beneath all of the window's content
            if (auto* button = close->GetComponent<engine::Button>()) {
                // Drops listeners already on the new button, so that a tap outside runs just
                // CloseWindow.
                button->onClick().RemoveAllListeners();
                button->onClick().AddListener({this, &BaseWindow::CloseWindow});
            }
            emptyClose = close;
        }
    }
    InitCtrl();
    // Comes after InitCtrl, so an InitCtrl override cannot use canvasGroup yet.
    canvasGroup = &Util::AddMissingComponent<engine::CanvasGroup>(gameObject());
}

void BaseWindow::CloseWindow() {
    WindowMgr::Instance().CloseWindow(windowName_);
}

void BaseWindow::OnClose() {
    if (mask != nullptr) {
        mask->ClearData();
        // Forgetting the mask makes the next DoOpen ask the manager for one instead of reusing
        // this one.
        mask = nullptr;
    }
    gameObject().SetActive(false);
}

void BaseWindow::DoOpen() {
    if (hasOpen) {
        return;
    }
    // Set before the hooks run, so a hook that opens the same window again returns at the check
    // above.
    hasOpen = true;
    // Undoes what a close animation left behind, such as scale 0 or alpha 0, before the hooks and
    // the new animation.
    ResetWindow();
    OnPreOpen();
    InitMsg();
    gameObject().SetActive(true);
    // With OpenAnimType::None, OnOpen runs inside this call, before the mask is set below.
    PlayOpenAnim();
    if (windowInfo().mask) {
        if (mask != nullptr) {
            // Re-opened during its close: the mask it still holds goes back beneath it.
            mask->SetData(transform());
        } else {
            mask = WindowMgr::Instance().GetMaskView(transform());
        }
    }
}

void BaseWindow::DoClose() {
    // Cleared at the start of closing, not the end, so DoOpen is accepted while the close
    // animation still runs.
    hasOpen = false;
    ClearMsg();
    OnPreClose();
    PlayCloseAnim();
}

void BaseWindow::ResetWindow() {
    const WindowInfo& info = windowInfo();
    transform().SetLocalPosition(info.openPos);
    transform().SetLocalScale(engine::Vector3::one());
    canvasGroup->SetAlpha(1.0f);
    if (info.windowType == WindowType::Tips) {
        // Tips windows are shifted along z: an openPos of (0, 0, 0) becomes (0, 0, -200).
        transform().SetLocalPosition(info.openPos + kTipsDepth);
    }
}

// Both handles are stopped together; otherwise an old fade or scale could pull against the new
// animation on the same window.
void BaseWindow::StopAnims() {
    tweener.Kill();
    fadeTweener_.Kill();
}

void BaseWindow::OpenAnimDone() {
    OnOpen();
    tweener = {};
}

void BaseWindow::CloseAnimDone() {
    OnClose();
    tweener = {};
}

void BaseWindow::PlayOpenAnim() {
    StopAnims();
    const WindowInfo& info = windowInfo();
    const float seconds = info.animTime;
    switch (info.openAnimType) {
        case OpenAnimType::None:
            OnOpen();
            return;
        case OpenAnimType::Position:
            // The tween is given only its target, so the starting value has to be set beforehand;
            // the cases below do the same with scale and alpha.
            transform().SetLocalPosition(info.defaultPos);
            tweener = engine::Tweens::LocalMove(transform(), info.openPos, seconds);
            break;
        case OpenAnimType::Scale:
            transform().SetLocalScale(engine::Vector3::zero());
            tweener = engine::Tweens::Scale(transform(), 1.0f, seconds);
            break;
        case OpenAnimType::Alpha:
            canvasGroup->SetAlpha(0.0f);
            tweener = engine::Tweens::Fade(*canvasGroup, 1.0f, seconds);
            break;
        case OpenAnimType::ScaleAndAlpha:
            canvasGroup->SetAlpha(0.0f);
            transform().SetLocalScale(engine::Vector3::zero());
            tweener = engine::Tweens::Scale(transform(), 1.0f, seconds);
            // The shared ending of this method handles only tweener, so the fade needs its own
            // unscaled time. Completion follows the scale, which lasts the same animTime.
            fadeTweener_ = engine::Tweens::Fade(*canvasGroup, 1.0f, seconds).SetUnscaledTime();
            break;
        case OpenAnimType::Custom:
            OnOpen();
            engine::Log::Error("未实现");
            return;
    }
    if (!tweener.IsActive()) {
        OnOpen();  // no tween runner: the window still opens
        return;
    }
    tweener.SetUnscaledTime().OnComplete([this] { OpenAnimDone(); });
}

void BaseWindow::PlayCloseAnim() {
    StopAnims();
    const WindowInfo& info = windowInfo();
    const float seconds = info.animTime;
    switch (info.closeAnimType) {
        case OpenAnimType::None:
            OnClose();
            return;
        case OpenAnimType::Position:
            transform().SetLocalPosition(info.openPos);
            tweener = engine::Tweens::LocalMove(transform(), info.defaultPos, seconds);
            break;
        case OpenAnimType::Scale:
            // Scale and alpha start from their present values: a window closed while opening at
            // scale 0.4 shrinks from 0.4. Only the Position case first jumps to openPos.
            tweener = engine::Tweens::Scale(transform(), 0.0f, seconds);
            break;
        case OpenAnimType::Alpha:
            tweener = engine::Tweens::Fade(*canvasGroup, 0.0f, seconds);
            break;
        case OpenAnimType::ScaleAndAlpha:
            tweener = engine::Tweens::Scale(transform(), 0.0f, seconds);
            fadeTweener_ = engine::Tweens::Fade(*canvasGroup, 0.0f, seconds).SetUnscaledTime();
            break;
        case OpenAnimType::Custom:
            OnClose();
            engine::Log::Error("未实现");
            return;
    }
    if (!tweener.IsActive()) {
        // Without a running tween no completion would come, so the mask is released and the window
        // hidden right away.
        OnClose();
        return;
    }
    tweener.SetUnscaledTime().OnComplete([this] { CloseAnimDone(); });
}
