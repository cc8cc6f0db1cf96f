#pragma once
// MaskItemView: one pooled dimming mask ("ui/Prefab/WindowMask"), placed directly beneath the
// window that holds it so that it dims everything drawn before that window. The window
// manager owns the pool; a window holds its mask from opening until OnClose.

#include "engine/core/Object.h"
#include "game/ui/WindowType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class MaskItemView {
public:
    explicit MaskItemView(engine::GameObject& itemGO);

    // Puts the mask under the window's parent, just below the window, and shows it.
    void SetData(engine::Transform& winTR);
    // Hides it and gives it back to the pool.
    void ClearData();

    engine::GameObject* ItemGO() const { return item_.get(); }
    UIMaskState State = UIMaskState::None;

private:
    engine::ObjectRef<engine::GameObject> item_;
};
