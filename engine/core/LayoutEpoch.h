#pragma once
// LayoutEpoch: a counter that moves whenever something the UI layout reads changes — a UI
// element's rect, its place in the hierarchy, its activation, a layout component or the text a
// fitter measures. The layout pass remembers the epoch it laid a canvas out at and skips the
// canvas while the epoch stands still, so a frame in which nothing changed does no layout work.
//
// Moves of plain 3D objects do not count; a change to an object counts when the object or
// something below it is a UI element.

#include <cstdint>

namespace engine {

class Transform;

class LayoutEpoch {
public:
    static std::uint64_t Current() { return epoch_; }
    // Something the layout reads has changed.
    static void Touch() { ++epoch_; }
    // Touch() when `root` or a transform below it is a UI element (a RectTransform).
    static void TouchIfUi(const Transform& root);

private:
    static inline std::uint64_t epoch_ = 1;
};

}  // namespace engine
