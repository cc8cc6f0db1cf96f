/*
 * Turns the mouse state of each input phase into pointer events on UI objects. OnFrame runs the
 * layout pass first, then Process raycasts through the canvas layers and feeds the hit object to
 * hover, press, drag and release in that order. All four share one pointer record, which carries
 * the pressed and dragged objects from the press to the release. Raycasts walk the layers through
 * CanvasLayerView and test each graphic in its own local space.
 */
#include "engine/gui/EventSystem.h"

#include <algorithm>
#include <cstddef>

#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasLayerView.h"
#include "engine/gui/EventExecution.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/PointerHandlers.h"
#include "engine/gui/UILayoutPass.h"

namespace engine {
namespace {

// Kept in order of construction; the destructor removes its entry, so current() falls back to the
// system created before it.
std::vector<EventSystem*>& Instances() {
    static std::vector<EventSystem*> all;
    return all;
}

// Edges count as inside on all four sides.
bool ClipContains(const Rect& clip, Vector2 p) {
    return p.x >= clip.xMin() && p.x <= clip.xMax() && p.y >= clip.yMin() && p.y <= clip.yMax();
}

// Fills `out` from the leaf up to the root; a null leaf leaves it empty.
void Chain(GameObject* leaf, std::vector<GameObject*>& out) {
    out.clear();
    for (GameObject* o = leaf; o; o = o->parentObject()) {
        out.push_back(o);
    }
}

// Calls `onHit` with every raycast target of one layer under `point`, in draw order.
template <class OnHit>
void LayerHits(const CanvasLayerView& view, int layer, Vector2 point, OnHit&& onHit) {
    view.Walk([&](const CanvasElementVisit& v) {
        // The cheap flag and clip tests come first, so the inverse mapping to local space is done
        // just for graphics that pass them.
        if (!v.graphic.raycastTarget() || !v.group.blocksRaycasts) {
            return;
        }
        if (v.clipped && !ClipContains(v.clip, point)) {
            return;
        }
        Vector2 local;
        if (!view.ScreenToLocal(v.localToWorld, point, local) ||
            !v.graphic.IsRaycastLocationValid(local)) {
            return;
        }
        RaycastResult r;
        r.gameObject = &v.graphic.gameObject();
        r.graphic = &v.graphic;
        r.sortLayer = layer;
        r.depth = v.depth;
        r.screenPosition = point;
        r.worldPosition = v.localToWorld.MultiplyPoint3x4({local.x, local.y, 0.0f});
        onHit(r);
    });
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {
    world_.AddSystem(FramePhase::Input, this);
    Instances().push_back(this);
}

EventSystem::~EventSystem() {
    world_.RemoveSystem(this);
    auto& all = Instances();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

EventSystem* EventSystem::current() {
    return Instances().empty() ? nullptr : Instances().back();
}

void EventSystem::OnFrame(World& world, FramePhase phase) {
    if (phase != FramePhase::Input || &world != &world_) {
        return;
    }
    // Layout must be current before the raycast, or hits would be tested against the previous
    // rects.
    UILayoutPass::Run(world_);
    Process();
}

// ---------------------------------------------------------------------------------------------
// Raycasts

void EventSystem::RaycastAll(Vector2 point, std::vector<RaycastResult>& out) const {
    out.clear();
    Canvas::GetSortedLayers(world_, layers_);
    const Vector2 screen = UILayoutPass::ScreenSize(world_);
    // Layers are sorted bottom to top, so counting down puts hits of the top-most layer at the
    // front of the list.
    for (int layer = static_cast<int>(layers_.size()) - 1; layer >= 0; --layer) {
        const CanvasLayerView view(*layers_[static_cast<size_t>(layer)], screen);
        const size_t first = out.size();
        LayerHits(view, layer, point, [&](const RaycastResult& r) { out.push_back(r); });
        // The walk meets the hits in draw order (depth rising): reversed, the top-most leads.
        std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    }
    layers_.clear();
}

RaycastResult EventSystem::Raycast(Vector2 point) const {
    // The first of RaycastAll, without the list: the last hit of the top-most layer hit.
    Canvas::GetSortedLayers(world_, layers_);
    const Vector2 screen = UILayoutPass::ScreenSize(world_);
    RaycastResult top;
    for (int layer = static_cast<int>(layers_.size()) - 1; layer >= 0 && !top.isValid(); --layer) {
        const CanvasLayerView view(*layers_[static_cast<size_t>(layer)], screen);
        // Each hit overwrites the one before, which leaves the graphic drawn last. The loop then
        // ends, as lower layers lie behind it.
        LayerHits(view, layer, point, [&](const RaycastResult& r) { top = r; });
    }
    layers_.clear();
    return top;
}

// ---------------------------------------------------------------------------------------------
// Routing

void EventSystem::Process() {
    const Input& input = world_.input();
    // Cleared a frame late on purpose of order: the flag still holds through the frame of the
    // release, so code running after Process can read it.
    if (!pressing_) {
        pressStartedOverUI_ = false;
    }
    const Vector2 position = input.mousePosition();
    pointer_.delta = position - pointer_.position;
    pointer_.position = position;
    pointer_.pointerCurrentRaycast = Raycast(position);
    GameObject* target = pointer_.pointerCurrentRaycast.gameObject;

    UpdateHover(target);
    if (input.GetMouseButtonDown(0)) {
        Press(target);
    }
    if (pressing_) {
        Drag();
    }
    // A button that is simply no longer held also ends the press, so a missed up event can't leave
    // it stuck. A press and release within one frame run through all the steps here.
    if (pressing_ && (input.GetMouseButtonUp(0) || !input.GetMouseButton(0))) {
        Release(target);
    }
}

void EventSystem::UpdateHover(GameObject* target) {
    std::vector<GameObject*>& next = hoverNext_;
    // Ancestors count as hovered too. Moving from button A to button B in the same panel gives the
    // chains A, panel and B, panel: A gets an exit, B an enter, and the panel hears nothing.
    Chain(target, next);
    std::vector<GameObject*>& previous = hoverPrevious_;
    previous.clear();
    for (const auto& ref : hovered_) {
        // Objects that no longer resolve are dropped and get no exit event.
        if (GameObject* o = ref.get()) {
            previous.push_back(o);
        }
    }
    auto contains = [](const std::vector<GameObject*>& list, GameObject* o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    };
    // Leaves first (deepest up), then entries (from the outermost new one down).
    for (GameObject* o : previous) {
        if (!contains(next, o)) {
            EventExecution::Execute<IPointerExitHandler>(
                o, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
        }
    }
    for (auto it = next.rbegin(); it != next.rend(); ++it) {
        if (!contains(previous, *it)) {
            EventExecution::Execute<IPointerEnterHandler>(
                *it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
        }
    }
    // Stored as references rather than raw pointers, since objects may be destroyed before the
    // next frame.
    hovered_.clear();
    for (GameObject* o : next) {
        hovered_.emplace_back(o);
    }
    pointer_.SetPointerEnter(target);
}

void EventSystem::Press(GameObject* target) {
    // Set even when nothing was hit, so a press on empty space is tracked until its release and
    // doesn't count as started over the UI.
    pressing_ = true;
    pressStartedOverUI_ = target != nullptr;
    pointer_.pressPosition = pointer_.position;
    pointer_.pressTime = world_.time().unscaledTime();
    pointer_.eligibleForClick = true;
    pointer_.dragging = false;
    pointer_.pointerPressRaycast = pointer_.pointerCurrentRaycast;

    GameObject* pressed = EventExecution::ExecuteHierarchy<IPointerDownHandler>(
        target, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
    // Without a pointer-down handler the click handler becomes the pressed object, so Release can
    // match it and send the click.
    if (!pressed) {
        pressed = EventExecution::GetEventHandler<IPointerClickHandler>(target);
    }
    pointer_.SetPointerPress(pressed);
    pointer_.SetRawPointerPress(target);

    // The drag target is looked up separately from the pressed object, so a button can take the
    // press while a list around it takes the drag.
    GameObject* drag = EventExecution::GetEventHandler<IDragHandler>(target);
    pointer_.SetPointerDrag(drag);
    if (drag) {
        EventExecution::Execute<IInitializePotentialDragHandler>(
            drag,
            [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer_); });
    }
}

void EventSystem::Drag() {
    GameObject* drag = pointer_.pointerDrag();
    if (!drag) {
        return;
    }
    if (!pointer_.dragging) {
        const float moved = (pointer_.position - pointer_.pressPosition).sqrMagnitude();
        // Squared lengths are compared to avoid a root. With a threshold of 10, a move of (6, 8)
        // gives 100, which is not below 100, so the drag begins.
        if (pointer_.useDragThreshold && moved < dragThreshold_ * dragThreshold_) {
            return;
        }
        EventExecution::Execute<IBeginDragHandler>(
            drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
        // Set after the begin event, whose handlers still see dragging as false; the first OnDrag
        // follows in the same frame.
        pointer_.dragging = true;
        // Dragging something else (the list around a button) takes the press from it.
        GameObject* pressed = pointer_.pointerPress();
        if (pressed && pressed != drag) {
            EventExecution::Execute<IPointerUpHandler>(
                pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
            pointer_.eligibleForClick = false;
            // With no pressed object left, Release sends neither a second pointer-up nor a click.
            pointer_.SetPointerPress(nullptr);
            pointer_.SetRawPointerPress(nullptr);
        }
    }
    if (pointer_.dragging) {
        EventExecution::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(pointer_); });
    }
}

void EventSystem::Release(GameObject* target) {
    GameObject* pressed = pointer_.pointerPress();
    EventExecution::Execute<IPointerUpHandler>(
        pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    // A click needs the release to resolve to the same object as the press. Sliding off a button
    // before letting go gives it the pointer-up but no click.
    GameObject* clickHandler = EventExecution::GetEventHandler<IPointerClickHandler>(target);
    if (pressed && pressed == clickHandler && pointer_.eligibleForClick) {
        EventExecution::Execute<IPointerClickHandler>(
            pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
    }
    // The end event goes out only if a drag actually began, so it pairs with OnBeginDrag.
    if (GameObject* drag = pointer_.pointerDrag(); drag && pointer_.dragging) {
        EventExecution::Execute<IEndDragHandler>(
            drag, [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
    }
    // Reset after the events, so their handlers can still read the press and drag state.
    pointer_.eligibleForClick = false;
    pointer_.dragging = false;
    pointer_.SetPointerPress(nullptr);
    pointer_.SetRawPointerPress(nullptr);
    pointer_.SetPointerDrag(nullptr);
    pressing_ = false;
}

}  // namespace engine
