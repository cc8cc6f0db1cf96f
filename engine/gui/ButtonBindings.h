#pragma once
// ButtonBindings: a panel's (button, click handler) table, added to or removed from the
// buttons in one call. A button the template lacks (null) is passed over, as a panel of an
// older template simply has no such control.
//
//   ButtonBindings::Set(add, {{btnClose, {this, &SettingWindow::OnCloseClick}},
//                             {btnSound, {this, &SettingWindow::OnSoundClick}}});
//
// Stateless: the panel keeps its buttons, so nothing here can outlive one.

#include <initializer_list>

#include "engine/gui/UIAction.h"

namespace engine {

class Button;

class ButtonBindings {
public:
    struct Binding {
        Button* button;
        UIAction action;
    };

    // Adds (`add`) or removes each binding's click listener.
    static void Set(bool add, std::initializer_list<Binding> bindings);
    static void Add(std::initializer_list<Binding> bindings) { Set(true, bindings); }
    static void Remove(std::initializer_list<Binding> bindings) { Set(false, bindings); }
};

}  // namespace engine
