#pragma once
// WindowMgr: loads, caches, opens and closes every window of the game.
//
//   WindowMgr::Instance().OpenWindow<ShopWindow>();
//   WindowMgr::Instance().CloseWindow<ShopWindow>();
//   WindowMgr::Instance().CloseGroupWindow(2);
//
// A window is loaded the first time it is asked for, from the template "ui/Win_" + its class
// name, and kept for the rest of the run (a failed load is remembered too, so it fails the
// same way every time). The template's root carries the window's script (a BaseWindow
// registered under the class name) and its WindowInfo; the manager parents it into the layer
// canvas of UIRootTwoD that WindowInfo names. Opening a window of a group first closes the
// other open windows of that group; masked windows each hold a pooled dimming mask.
//
// Failures write fixed error lines and do nothing else:
//   "无法获得窗口{0}资源！"               the template is missing
//   "预制上没有挂对应的脚本:" + name        the template carries no window script
//   "open window fail window is null " + name   an open or close of such a window

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/framework/Singleton.h"
#include "game/framework/TypeName.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/MaskItemView.h"

namespace engine {
class Transform;
}

class WindowMgr : public Singleton<WindowMgr> {
public:
    template <class T>
    void OpenWindow() {
        OpenWindow(std::string(ShortTypeName<T>()));
    }
    template <class T>
    void CloseWindow() {
        CloseWindow(std::string(ShortTypeName<T>()));
    }
    void OpenWindow(const std::string& winName);
    void CloseWindow(const std::string& winName);
    // Closes every open window whose group is `group`, in the order they were opened.
    void CloseGroupWindow(int group);
    // The cached window, loading it (hidden, unopened) on first use; null when it cannot load.
    BaseWindow* GetWindow(const std::string& name);
    // The window if it is loaded, without loading it.
    BaseWindow* FindLoaded(std::string_view name) const;

    // Names of the open windows, in the order they were opened.
    const std::vector<std::string>& openList() const { return openList_; }
    bool IsOpen(std::string_view name) const;
    // Some loaded window is playing its open or close animation.
    bool AnyAnimating() const;
    // Every name asked to open since the last call (opened or not), and forgets them.
    std::vector<std::string> DrainOpened();

    // ---- Internal steps (public for tests)
    BaseWindow* InstantiateWin(const std::string& winName);
    void WinSetParent(BaseWindow& window);
    MaskItemView* GetMaskView(engine::Transform& winTR);
    const std::vector<std::unique_ptr<MaskItemView>>& maskItemViewList() const { return masks_; }

    void Init() {}
    void Clear() {}
    // Forgets every window and mask (a new World: tests, a second headless session). Cached
    // BaseWindowWrapper instances notice through generation().
    void Reset();
    int generation() const { return generation_; }

private:
    struct Entry {
        engine::ObjectRef<BaseWindow> window;
        bool failed = false;  // the load failed: no reload is tried
    };
    std::map<std::string, Entry, std::less<>> allList_;
    std::vector<std::string> openList_;
    std::vector<std::unique_ptr<MaskItemView>> masks_;
    std::vector<std::string> openedSince_;
    int generation_ = 1;
};
