#pragma once
// EventSystem: routes the pointer to the UI. In the Input phase of every frame it lays the
// canvases out, raycasts the UI under the pointer and sends enter/exit, down/up/click and
// drag events (see PointerHandlers.h) to the elements concerned:
//
//  - the top-most raycast target wins: canvases by their sort order, then draw order inside
//    a canvas (later siblings and children on top);
//  - elements under a CanvasGroup with blocksRaycasts off, or outside a mask around them, are
//    never hit; under a group with interactable off they are hit (and block what lies below)
//    but controls ignore them;
//  - a press that turns into a drag of something else (a scroll view) cancels the click.
//
// Game code asks IsPointerOverUI() so the 3-D scene below (camera drags, ray buttons) ignores
// a pointer that the UI has.

#include <vector>

#include "engine/core/World.h"
#include "engine/gui/PointerEventData.h"

namespace engine {

class Canvas;

class EventSystem final : public WorldSystem {
public:
    // Registers with the world's Input phase; becomes current(). Unregisters when destroyed.
    explicit EventSystem(World& world);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system made last (and still alive), or null.
    static EventSystem* current();

    // The pointer is over a UI raycast target this frame.
    bool IsPointerOverUI() const { return pointer_.pointerCurrentRaycast.isValid(); }
    // The press held now (or released this frame) began over the UI.
    bool pressStartedOverUI() const { return pressStartedOverUI_; }
    // The top-most UI element under the pointer this frame, or null.
    GameObject* hoveredObject() const { return pointer_.pointerCurrentRaycast.gameObject; }
    const PointerEventData& pointer() const { return pointer_; }

    // Pixels the pointer must travel with the press held before a drag begins.
    float pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // Every raycast target under a screen point, the top-most first (layouts must be current:
    // the frame's Input phase has run, or call UILayoutPass::Run first).
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) const;
    RaycastResult Raycast(Vector2 screenPoint) const;

    void OnFrame(World& world, FramePhase phase) override;

private:
    void Process();
    void UpdateHover(GameObject* target);
    void Press(GameObject* target);
    void Drag();
    void Release(GameObject* target);

    World& world_;
    PointerEventData pointer_;
    bool pressStartedOverUI_ = false;
    bool pressing_ = false;
    float dragThreshold_ = 10.0f;
    // Objects the pointer is inside, from the hovered element up to its root.
    std::vector<ObjectRef<GameObject>> hovered_;
    // Scratch kept between frames, so a steady frame allocates nothing.
    mutable std::vector<Canvas*> layers_;     // raycasts: the canvas layers, bottom-most first
    std::vector<GameObject*> hoverNext_;      // hover: the chain under the pointer now
    std::vector<GameObject*> hoverPrevious_;  // hover: the chain of the last frame
};

}  // namespace engine
