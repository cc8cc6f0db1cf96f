/*
 * Works out how fade groups combine along an object's chain of ancestors, from either direction.
 * Resolve starts at an object and climbs, while Fold adds one object to a state carried down by a
 * tree walk; both multiply alpha and AND the two flags, so they agree on the result. Disabled
 * groups count for nothing in either.
 */
#include "engine/gui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

// Leaves the epoch alone, since alpha has no part in interactability.
void CanvasGroup::SetAlpha(float value) {
    alpha_ = std::clamp(value, 0.0f, 1.0f);
}

void CanvasGroup::SetInteractable(bool value) {
    if (interactable_ != value) {
        interactable_ = value;
        ++interactableEpoch_;
    }
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (ignoreParentGroups_ != value) {
        ignoreParentGroups_ = value;
        ++interactableEpoch_;
    }
}

void CanvasGroup::OnEnable() {
    ++interactableEpoch_;
}

void CanvasGroup::OnDisable() {
    ++interactableEpoch_;
}

CanvasGroup::State CanvasGroup::Resolve(const GameObject& object) {
    State state;
    for (const GameObject* o = &object; o; o = o->parentObject()) {
        bool stop = false;
        for (size_t i = 0; i < o->componentCount(); ++i) {
            const Component& c = o->componentAt(i);
            auto* group =
                (c.uiRoles() & kUiCanvasGroup) ? dynamic_cast<const CanvasGroup*>(&c) : nullptr;
            if (!group || !group->enabled()) {
                continue;
            }
            state.alpha *= group->alpha_;
            state.interactable = state.interactable && group->interactable_;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts_;
            // Remembered rather than acted on here, so the remaining groups on this object still
            // count; the cut comes above the object.
            stop = stop || group->ignoreParentGroups_;
        }
        if (stop) {
            break;
        }
    }
    return state;
}

bool CanvasGroup::Fold(const GameObject& object, State& state) {
    State own;
    bool ignoresParents = false;
    for (size_t i = 0; i < object.componentCount(); ++i) {
        const Component& c = object.componentAt(i);
        auto* group =
            (c.uiRoles() & kUiCanvasGroup) ? dynamic_cast<const CanvasGroup*>(&c) : nullptr;
        if (!group || !group->enabled()) {
            continue;
        }
        own.alpha *= group->alpha_;
        own.interactable = own.interactable && group->interactable_;
        own.blocksRaycasts = own.blocksRaycasts && group->blocksRaycasts_;
        ignoresParents = ignoresParents || group->ignoreParentGroups_;
    }
    // The inherited state is replaced, not combined: an incoming alpha of 0.5 and an own alpha of
    // 0.8 give 0.8 here, but 0.4 when no group ignores its parents.
    if (ignoresParents) {
        state = own;
        return false;
    }
    state.alpha *= own.alpha;
    state.interactable = state.interactable && own.interactable;
    state.blocksRaycasts = state.blocksRaycasts && own.blocksRaycasts;
    return true;
}

}  // namespace engine
