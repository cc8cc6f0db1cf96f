/*
 * Keeps one cache entry per window name and a separate list of the names now open. An open request
 * goes through GetWindow, which loads, parents and constructs the window if the cache has no live
 * one, then closes the rest of its group, lists the name and runs DoOpen. A close takes the name
 * off the list before DoClose. Dimming masks live in a pool of their own, and Reset empties all of
 * this for a new World.
 */
#include "game/ui/WindowMgr.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/SafeArea.h"
#include "game/framework/LocalAssetMgr.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowInfo.h"

namespace {

void NullWindow(const std::string& name) {
    engine::Log::Error("open window fail window is null " + name);
}

}  // namespace

// Null covers three cases alike: a name never loaded, a load that failed and a window whose object
// has gone.
BaseWindow* WindowMgr::FindLoaded(std::string_view name) const {
    const auto it = allList_.find(name);
    return it == allList_.end() ? nullptr : it->second.window.get();
}

BaseWindow* WindowMgr::GetWindow(const std::string& name) {
    auto it = allList_.find(name);
    if (it != allList_.end()) {
        // A failed load stays failed; a window whose World has gone is loaded again.
        if (it->second.failed || it->second.window) {
            return it->second.window.get();
        }
    }
    BaseWindow* window = InstantiateWin(name);
    // The entry is written after the load, so FindLoaded still gives null while the window's
    // Construct runs. Indexing the map creates a new entry or overwrites the one whose window has
    // gone.
    Entry& entry = allList_[name];
    entry.window = window;
    entry.failed = window == nullptr;
    return window;
}

namespace {

// A window whose content ("Root") fills the screen keeps it clear of notches and home strips
// (on a phone's browser; desktop windows have no insets). Its dimming mask, a sibling, still
// covers the whole screen.
void KeepInSafeArea(engine::GameObject& window) {
    engine::Transform* root = window.transform().Find("Root");
    auto* rect = root ? root->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    // Anchors of exactly (0,0) and (1,1) mean the content stretches over its parent; a Root
    // anchored at (0.5,0.5), say, is left alone. A SafeArea already on the template is kept and no
    // second one is added.
    if (rect && rect->anchorMin() == engine::Vector2{0.0f, 0.0f} &&
        rect->anchorMax() == engine::Vector2{1.0f, 1.0f} &&
        !root->gameObject().GetComponent<engine::SafeArea>()) {
        root->gameObject().AddComponent<engine::SafeArea>();
    }
}

}  // namespace

BaseWindow* WindowMgr::InstantiateWin(const std::string& winName) {
    const auto prefab = LocalAssetMgr::Instance().Load_UI(winName);
    if (!prefab) {
        engine::Log::Error("无法获得窗口" + winName + "资源！");
        return nullptr;
    }
    engine::World& world = engine::World::Current();
    engine::GameObject* object = world.Instantiate(*prefab);
    if (object == nullptr) {
        engine::Log::Error("无法获得窗口" + winName + "资源！");
        return nullptr;
    }
    object->SetName("Win_" + winName);
    // Hidden straight away, so that loading a window through GetWindow does not put it on screen.
    object->SetActive(false);
    auto* window = object->GetComponent<BaseWindow>();
    if (window == nullptr) {
        engine::Log::Error("预制上没有挂对应的脚本:" + winName);
        // Without its script the object could never be opened or closed here, so it is removed
        // rather than left in the World.
        world.Destroy(*object);
        return nullptr;
    }
    // Construct comes last so that it finds the window already in its layer and its content
    // already fitted to the safe area.
    WinSetParent(*window);
    KeepInSafeArea(*object);
    window->Construct(winName);
    return window;
}

void WindowMgr::WinSetParent(BaseWindow& window) {
    // A scene without the root costs the window only its layer: the error is logged and loading
    // carries on.
    if (UIRootTwoD* root = UIRootTwoD::Instance()) {
        root->SortWindow(window.transform(), window.windowInfo().windowType);
    } else {
        engine::Log::Error("WindowMgr: no UIRootTwoD in the scene for " + window.windowName());
    }
}

void WindowMgr::OpenWindow(const std::string& winName) {
    // Recorded ahead of the early returns below, so DrainOpened also reports requests that failed
    // or found the window open.
    openedSince_.push_back(winName);
    BaseWindow* window = GetWindow(winName);
    if (window == nullptr) {
        NullWindow(winName);
        return;
    }
    if (window->hasOpen) {
        return;  // neither re-run nor brought to the front
    }
    // Group 0 means no group. The closing happens before the new name is listed, otherwise the new
    // window would be among those asked to close.
    if (const int group = window->windowInfo().group; group != 0) {
        CloseGroupWindow(group);
    }
    openList_.push_back(winName);
    window->transform().SetAsLastSibling();
    window->DoOpen();
}

void WindowMgr::CloseWindow(const std::string& winName) {
    BaseWindow* window = GetWindow(winName);
    if (window == nullptr) {
        NullWindow(winName);
        return;
    }
    if (!window->hasOpen) {
        return;
    }
    // The name leaves the list before DoClose, so IsOpen is already false for code that runs
    // during the close.
    if (auto it = std::find(openList_.begin(), openList_.end(), winName); it != openList_.end()) {
        openList_.erase(it);
    }
    window->DoClose();
}

void WindowMgr::CloseGroupWindow(int group) {
    // A copy: the closes take names out of the list while it is walked.
    const std::vector<std::string> open = openList_;
    for (const std::string& name : open) {
        // FindLoaded, not GetWindow, so that closing a group never loads a window; one that has
        // gone since the copy is skipped.
        BaseWindow* window = FindLoaded(name);
        if (window != nullptr && window->windowInfo().group == group) {
            window->CloseWindow();
        }
    }
}

bool WindowMgr::IsOpen(std::string_view name) const {
    return std::find(openList_.begin(), openList_.end(), name) != openList_.end();
}

bool WindowMgr::AnyAnimating() const {
    // Walks the cache rather than the open list because a closing window has already left that
    // list.
    return std::any_of(allList_.begin(), allList_.end(), [](const auto& entry) {
        const BaseWindow* window = entry.second.window.get();
        return window != nullptr && window->animating();
    });
}

std::vector<std::string> WindowMgr::DrainOpened() {
    // The swap leaves an empty list behind, so each request is reported by one call only.
    return std::exchange(openedSince_, {});
}

MaskItemView* WindowMgr::GetMaskView(engine::Transform& winTR) {
    // Masks of a World that has gone are dropped.
    std::erase_if(masks_, [](const auto& m) { return m->ItemGO() == nullptr; });
    MaskItemView* view = nullptr;
    for (const auto& m : masks_) {
        // The first free mask is reused, and a new one is made only when all are in use. Null
        // comes back when the mask template cannot be loaded or instantiated, so callers must
        // check.
        if (m->State == UIMaskState::None) {
            view = m.get();
            break;
        }
    }
    if (view == nullptr) {
        const auto prefab = LocalAssetMgr::Instance().Load_UIPrefab("WindowMask");
        engine::GameObject* object =
            prefab ? engine::World::Current().Instantiate(*prefab) : nullptr;
        if (object == nullptr) {
            return nullptr;
        }
        // The pool owns the mask through a unique_ptr, so the plain pointer handed out stays valid
        // when the vector grows, until the mask is dropped or Reset runs.
        masks_.push_back(std::make_unique<MaskItemView>(*object));
        view = masks_.back().get();
    }
    view->SetData(winTR);
    return view;
}

void WindowMgr::Reset() {
    allList_.clear();
    openList_.clear();
    masks_.clear();
    openedSince_.clear();
    // Starting from 1, the first Reset makes it 2, so a holder that stored 1 can tell that its
    // window is out of date.
    ++generation_;
}
