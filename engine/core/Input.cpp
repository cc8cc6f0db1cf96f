/*
 * Queues pointer and key events as they are pushed and replays them in arrival order in
 * BeginFrame, which is where the visible state changes. Held state carries over from frame to
 * frame, whereas down and up edges last for one frame. Key state is a small set of bits per key,
 * and the key queries test one bit each.
 */
#include "engine/core/Input.h"

namespace engine {
namespace {
constexpr std::uint8_t kHeld = 1;
constexpr std::uint8_t kDown = 2;
constexpr std::uint8_t kUp = 4;
}  // namespace

Input::Input() {
    // clear() keeps the capacity, so a frame with up to 64 events needs no allocation.
    pending_.reserve(64);
}

int Input::KeyIndex(KeyCode key) {
    const int index = static_cast<int>(key);
    // Index 0 and values outside the table give -1, which the queries answer with false and
    // BeginFrame skips.
    return index > 0 && index < static_cast<int>(KeyCode::Count) ? index : -1;
}

bool Input::GetKeyDown(KeyCode key) const {
    const int i = KeyIndex(key);
    return i >= 0 && (keys_[i] & kDown);
}
bool Input::GetKey(KeyCode key) const {
    const int i = KeyIndex(key);
    return i >= 0 && (keys_[i] & kHeld);
}
bool Input::GetKeyUp(KeyCode key) const {
    const int i = KeyIndex(key);
    return i >= 0 && (keys_[i] & kUp);
}

void Input::PushPointerDown(Vector2 p) {
    pending_.push_back({EventKind::PointerDown, KeyCode::None, p});
}
void Input::PushPointerMove(Vector2 p) {
    pending_.push_back({EventKind::PointerMove, KeyCode::None, p});
}
void Input::PushPointerUp(Vector2 p) {
    pending_.push_back({EventKind::PointerUp, KeyCode::None, p});
}
void Input::PushKeyDown(KeyCode key) {
    pending_.push_back({EventKind::KeyDown, key, {}});
}
void Input::PushKeyUp(KeyCode key) {
    pending_.push_back({EventKind::KeyUp, key, {}});
}
void Input::PushReleaseAll() {
    pending_.push_back({EventKind::ReleaseAll, KeyCode::None, {}});
}

void Input::BeginFrame() {
    pointerDown_ = false;
    pointerUp_ = false;
    anyKeyDown_ = false;
    Vector2 before = pointerPosition_;
    if (keyEdges_) {
        keyEdges_ = false;
        for (auto& k : keys_) {
            // Drops the edges and keeps the held bit: a key pressed last frame goes from 3 to 1, a
            // released one from 4 to 0.
            k &= kHeld;
        }
    }
    for (const Event& e : pending_) {
        switch (e.kind) {
            case EventKind::PointerDown:
                pointerPosition_ = e.position;
                // A second press while the pointer is held only moves it, so it gives no new down
                // edge and its jump counts in the delta.
                if (!pointerHeld_) {
                    // A new press starts a new path: a finger put down elsewhere did not move.
                    before = e.position;
                    pointerDown_ = true;
                    pointerHeld_ = true;
                }
                break;
            case EventKind::PointerMove:
                pointerPosition_ = e.position;
                break;
            case EventKind::PointerUp:
                pointerPosition_ = e.position;
                if (pointerHeld_) {
                    pointerUp_ = true;
                    pointerHeld_ = false;
                }
                break;
            case EventKind::KeyDown:
                // A repeated down event for a held key is ignored, so GetKeyDown reports one press
                // once.
                if (const int i = KeyIndex(e.key); i >= 0 && !(keys_[i] & kHeld)) {
                    keys_[i] |= kHeld | kDown;
                    anyKeyDown_ = true;
                    keyEdges_ = true;
                }
                break;
            case EventKind::KeyUp:
                if (const int i = KeyIndex(e.key); i >= 0 && (keys_[i] & kHeld)) {
                    // kDown is left set, so a press and release in one frame goes 0, 3, 6:
                    // GetKeyDown and GetKeyUp are both true and GetKey is false.
                    keys_[i] = static_cast<std::uint8_t>((keys_[i] & ~kHeld) | kUp);
                    keyEdges_ = true;
                }
                break;
            case EventKind::ReleaseAll:
                // The pointer keeps its last position, and events queued after this one still
                // apply.
                if (pointerHeld_) {
                    pointerUp_ = true;
                    pointerHeld_ = false;
                }
                for (auto& k : keys_) {
                    if (k & kHeld) {
                        k = static_cast<std::uint8_t>((k & ~kHeld) | kUp);
                        keyEdges_ = true;
                    }
                }
                break;
        }
    }
    pending_.clear();
    // With the pointer at (10, 10), a press at (100, 50) and a move to (105, 50) in one frame give
    // (5, 0), not (95, 40).
    pointerDelta_ = pointerPosition_ - before;
}

}  // namespace engine
