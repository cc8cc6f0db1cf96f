#pragma once
// ShowcaseScreenMath: where the showcase's UI lands on a screen, worked out from its layout
// boxes with the canvas scaler's arithmetic — independently of the UI code, so the tests can
// hold the drawn pixels and the live layout against it.
//
// Expand mode: scale = min(width / 750, height / 1334) screen pixels per canvas unit; the root
// canvas covers the screen (origin bottom-left), so canvas units times the scale are pixels.

#include <algorithm>

#include "app/ShowcaseLayout.h"
#include "engine/gfx/Rect.h"

namespace showcase_test {

namespace L = app::ShowcaseLayout;
using engine::Rect;
using engine::Vector2;

// The rect of `box` inside `parent` (both in canvas units, y up).
inline Rect Place(const Rect& parent, const L::Box& box) {
    const Vector2 anchorMin = parent.min() + Vector2::Scale(parent.size(), box.anchorMin);
    const Vector2 anchorMax = parent.min() + Vector2::Scale(parent.size(), box.anchorMax);
    const Vector2 size = (anchorMax - anchorMin) + box.size;
    const Vector2 reference = anchorMin + Vector2::Scale(anchorMax - anchorMin, box.pivot);
    const Vector2 min = reference + box.position - Vector2::Scale(size, box.pivot);
    return {min.x, min.y, size.x, size.y};
}

struct ScreenMath {
    explicit ScreenMath(Vector2 screenPixels)
        : screen(screenPixels),
          scale(std::min(screenPixels.x / L::kReference.x, screenPixels.y / L::kReference.y)),
          canvas(0, 0, screenPixels.x / scale, screenPixels.y / scale) {}

    // Canvas units to screen pixels (origin bottom-left).
    Rect ToScreen(const Rect& r) const {
        return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
    }
    Vector2 ToScreen(Vector2 p) const { return p * scale; }
    float Units(float units) const { return units * scale; }

    // ---- The elements the tests look at, in canvas units
    Rect OnCanvas(const L::Box& box) const { return Place(canvas, box); }
    Rect TopBar() const { return Place(canvas, L::kTopBar); }
    Rect Bar() const { return Place(canvas, L::kBar); }
    Rect BarFill() const { return Place(Bar(), L::kBarFill); }
    Rect Window() const { return Place(canvas, L::kWindow); }
    Rect WindowTitle() const { return Place(Window(), L::kWindowTitle); }
    Rect Ticker() const { return Place(Window(), L::kTicker); }
    Rect List() const { return Place(canvas, L::kList); }
    Rect Viewport() const { return Place(List(), L::kListViewport); }
    // Card `index` with the list scrolled to the top: a grid of fixed columns, the block
    // centred across the padded width, rows from the top.
    Rect Card(int index) const {
        const Rect view = Viewport();
        const float available = view.width - 2 * L::kListPadding;
        const float block =
            L::kCardColumns * L::kCardSize.x + (L::kCardColumns - 1) * L::kCardSpacing.x;
        const float left = view.x + L::kListPadding + (available - block) * 0.5f;
        const int column = index % L::kCardColumns;
        const int row = index / L::kCardColumns;
        const float x = left + column * (L::kCardSize.x + L::kCardSpacing.x);
        const float top =
            view.yMax() - L::kListPadding - row * (L::kCardSize.y + L::kCardSpacing.y);
        return {x, top - L::kCardSize.y, L::kCardSize.x, L::kCardSize.y};
    }

    Vector2 screen;
    float scale;
    Rect canvas;
};

}  // namespace showcase_test
