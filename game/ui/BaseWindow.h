#pragma once
// BaseWindow: the base of every window, a component on the root object of the window's
// template ("ui/Win_<ClassName>"). The window manager builds it once, then opens and closes
// it through a fixed sequence of hooks:
//
//   built once:  [tap-outside close area]  InitCtrl  [fade group found or added]
//   opening:     ResetWindow  OnPreOpen  InitMsg  (shown)  open animation  ...  OnOpen
//   closing:     ClearMsg  OnPreClose  close animation  ...  OnClose (mask released, hidden)
//
// Bus subscriptions live exactly between InitMsg and ClearMsg. Animations run on unscaled
// time, so a paused game (time scale 0) still opens and closes its windows. Concrete windows
// derive from BaseWindowWrapper<Self> (BaseWindowWrapper.h), not from this class directly.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

class MaskItemView;
class WindowInfo;

class BaseWindow : public engine::Component {
public:
    // ---- Hooks (overridden by concrete windows)
    virtual void InitCtrl() {}  // find child controls, bind nothing yet
    virtual void DestroyUI() {}
    virtual void OnPreOpen() {}  // fill the window before it shows
    virtual void OnOpen() {}     // the open animation has finished
    virtual void OnPreClose() {}
    // Releases the mask and hides the window; an override must still call this.
    virtual void OnClose();
    virtual void InitMsg() {}   // button listeners and bus subscriptions
    virtual void ClearMsg() {}  // remove exactly those
    virtual void InitBtn() {}
    // Asks the window manager to close this window by its own name.
    virtual void CloseWindow();

    // The WindowInfo on the same object (defaults when the template has none), cached.
    const WindowInfo& windowInfo();
    // The class name it was loaded by ("MainWindow").
    const std::string& windowName() const { return windowName_; }
    // From the start of opening until the start of closing.
    bool hasOpen = false;
    // Opening or closing: an animation is running.
    bool animating() const { return tweener.IsActive(); }

    // ---- Fields of the protocol (read by tests and tools)
    engine::GameObject* emptyClose = nullptr;  // the tap-outside close object, if any
    MaskItemView* mask = nullptr;              // the dimming mask held while open
    engine::Tween tweener;                     // the open or close animation running
    engine::CanvasGroup* canvasGroup = nullptr;

    // ---- Used by WindowMgr
    // Once, right after the instance is made: close area, InitCtrl, fade group.
    void Construct(const std::string& name);
    void DoOpen();
    void DoClose();

protected:
    // The window's root as a UI rect.
    engine::RectTransform& rect() const;

private:
    void ResetWindow();
    void PlayOpenAnim();
    void PlayCloseAnim();
    void StopAnims();
    void OpenAnimDone();
    void CloseAnimDone();

    std::string windowName_;
    WindowInfo* m_windowInfo = nullptr;
    engine::ObjectRef<engine::Object> infoRef_;
    engine::Tween fadeTweener_;  // the untracked fade of ScaleAndAlpha
};
