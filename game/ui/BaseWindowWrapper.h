#pragma once
// BaseWindowWrapper<T>: the base every concrete window derives from, with itself as T:
//
//   class ShopWindow : public BaseWindowWrapper<ShopWindow> { ... };
//   ShopWindow::Instance()->Refresh();   // loads the window (hidden) if needed, never opens
//
// Windows that need arguments before opening offer a method of their own that stores them
// and then calls WindowMgr::Instance().OpenWindow<T>().

#include "engine/core/Object.h"
#include "game/framework/TypeName.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/WindowMgr.h"

template <class T>
class BaseWindowWrapper : public BaseWindow {
public:
    // The window of class T, loaded on first use; null when it cannot be loaded.
    static T* Instance() {
        WindowMgr& mgr = WindowMgr::Instance();
        if (instance_.get() == nullptr || generation_ != mgr.generation()) {
            instance_ = dynamic_cast<T*>(mgr.GetWindow(std::string(ShortTypeName<T>())));
            generation_ = mgr.generation();
        }
        return static_cast<T*>(instance_.get());
    }

private:
    static inline engine::ObjectRef<engine::Object> instance_;
    static inline int generation_ = 0;
};
