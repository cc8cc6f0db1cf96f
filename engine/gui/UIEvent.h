#pragma once
// UIEvent: the listener list of a UI event (a button's onClick).
//
// A listener is added once: adding an equal action again changes nothing. Invoke calls the
// listeners in the order they were added, over a copy of the list, so a listener may add or
// remove listeners (or destroy the button) while the event runs.

#include <vector>

#include "engine/gui/UIAction.h"

namespace engine {

class UIEvent {
public:
    // False (and nothing added) when an equal listener is already there or the action is empty.
    bool AddListener(UIAction action);
    // False when no equal listener was there.
    bool RemoveListener(const UIAction& action);
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke() const;
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

private:
    std::vector<UIAction> listeners_;
};

}  // namespace engine
