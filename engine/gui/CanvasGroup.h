#pragma once
// CanvasGroup: a fade group over a subtree of the UI. Its alpha multiplies into every element
// below it (nested groups multiply too); interactable = false makes the controls below ignore
// the pointer while still catching it; blocksRaycasts = false lets the pointer pass through.
// A group with ignoreParentGroups stops the groups above it from having a say.

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float value);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // What the enabled groups on `object` and above it add up to.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Resolve(const GameObject& object);
    // Folds one object's enabled groups into `state` (for tree walks that go top-down);
    // returns false when a group there ignores its parents (the walk then restarts from it).
    static bool Fold(const GameObject& object, State& state);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
