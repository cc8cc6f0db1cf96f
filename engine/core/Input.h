#pragma once
// Input: the pointer and keyboard state of one frame.
//
// The platform (or a test) pushes events as they arrive; they are applied at the start of the
// next frame, so all of a frame's code sees the same state. Mouse and touch are one primary
// pointer (button 0). A press and a release inside one frame both show in that frame.
// Positions are in screen pixels with the origin at the bottom left.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/KeyCode.h"
#include "engine/core/math/Vector2.h"

namespace engine {

class Input {
public:
    Input();

    // ---- Queries (the current frame)
    bool GetMouseButtonDown(int button) const { return button == 0 && pointerDown_; }
    bool GetMouseButton(int button) const { return button == 0 && pointerHeld_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && pointerUp_; }
    Vector2 mousePosition() const { return pointerPosition_; }
    // Movement of the pointer during this frame, in pixels; in the frame of a press, only the
    // movement after the press (a finger put down elsewhere did not drag there).
    Vector2 pointerDelta() const { return pointerDelta_; }
    // 1 while the primary pointer is down (the game uses one finger).
    int touchCount() const { return pointerHeld_ ? 1 : 0; }
    bool GetKeyDown(KeyCode key) const;
    bool GetKey(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKeyDown() const { return anyKeyDown_; }

    // ---- Event injection (platform layer, tests); applied at the next BeginFrame
    void PushPointerDown(Vector2 position);
    void PushPointerMove(Vector2 position);
    void PushPointerUp(Vector2 position);
    void PushKeyDown(KeyCode key);
    void PushKeyUp(KeyCode key);
    // Releases everything held (focus lost), as if every button and key went up.
    void PushReleaseAll();

    // Called by the World at the start of each frame.
    void BeginFrame();

private:
    enum class EventKind : std::uint8_t {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        ReleaseAll
    };
    struct Event {
        EventKind kind;
        KeyCode key;
        Vector2 position;
    };
    static int KeyIndex(KeyCode key);

    std::vector<Event> pending_;
    bool pointerDown_ = false;
    bool pointerHeld_ = false;
    bool pointerUp_ = false;
    bool anyKeyDown_ = false;
    Vector2 pointerPosition_;
    Vector2 pointerDelta_;
    // Per key: bit 0 held, bit 1 went down this frame, bit 2 went up this frame.
    std::array<std::uint8_t, static_cast<int>(KeyCode::Count)> keys_{};
    // Some key carries a down or up bit (so a frame without key events clears nothing).
    bool keyEdges_ = false;
};

}  // namespace engine
