#pragma once
// SafeArea: keeps a full-screen element (a window's content) inside the part of the screen
// that no notch, rounded corner or home strip covers (Screen::safeInsets): its anchors follow
// the insets as shares of the screen, so the controls anchored to its edges move clear of
// them. With no insets (desktop windows) the element fills its parent as before.

#include "engine/core/Component.h"
#include "engine/core/Screen.h"

namespace engine {

class SafeArea : public Component {
public:
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

    // Sets the anchors from the screen's insets now (nothing when they have not changed).
    void Apply();

private:
    Screen::Insets applied_;
    int appliedWidth_ = -1;
    int appliedHeight_ = -1;
};

}  // namespace engine
