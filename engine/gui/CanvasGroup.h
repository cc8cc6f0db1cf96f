#pragma once
// CanvasGroup: a fade group over a subtree of the UI. Its alpha multiplies into every element
// below it (nested groups multiply too); interactable = false makes the controls below ignore
// the pointer while still catching it; blocksRaycasts = false lets the pointer pass through.
// A group with ignoreParentGroups stops the groups above it from having a say.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/gui/UiRole.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    unsigned uiRoles() const override { return kUiCanvasGroup; }
    float alpha() const { return alpha_; }
    void SetAlpha(float value);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value);

    // A counter that moves whenever a group's say over interactability may have changed: its
    // interactable or ignoreParentGroups flag, or the group switching on or off. Controls keep
    // their resolved state while it (and the LayoutEpoch, for the tree) stands still.
    static std::uint64_t InteractableEpoch() { return interactableEpoch_; }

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

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::uint64_t interactableEpoch_ = 1;

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
