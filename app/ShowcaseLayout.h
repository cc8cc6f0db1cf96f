#pragma once
// ShowcaseLayout: where every element of the showcase's UI sits, in reference units of the
// 750 x 1334 canvas (the scaler's Expand mode keeps all of it on screen at any size). The UI
// builds from these boxes and the screenshot test computes its probe points from them, so a
// move of an element here moves the test with it.
//
// A box is a RectTransform's placement: anchors in the parent rect (0..1), the pivot inside the
// element, the pivot's offset from the anchor reference point (+y up) and the size delta
// (the size itself when both anchors coincide).

#include "engine/core/math/Vector2.h"

namespace app::ShowcaseLayout {

using engine::Vector2;

struct Box {
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 position;
    Vector2 size;
};

// An element hung from one point of its parent, `size` big.
constexpr Box At(Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    return {anchor, anchor, pivot, position, size};
}

inline constexpr Vector2 kReference{750, 1334};

// ---- Top bar: the wallet (coins, diamonds) across the top edge
inline constexpr Box kTopBar{{0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-24, 100}};
inline constexpr Box kCoinIcon = At({0, 0.5f}, {0, 0.5f}, {22, 0}, {72, 72});
inline constexpr Box kCoinText = At({0, 0.5f}, {0, 0.5f}, {104, 0}, {230, 64});
inline constexpr Box kDiamondIcon = At({0.5f, 0.5f}, {0, 0.5f}, {50, 0}, {72, 72});
inline constexpr Box kDiamondText = At({0.5f, 0.5f}, {0, 0.5f}, {132, 0}, {200, 64});

// ---- Crates: a label, the filled bar and its "+" button under the top bar
inline constexpr Box kBarLabel = At({0.5f, 1}, {0.5f, 1}, {-60, -122}, {520, 44});
inline constexpr Box kBar = At({0.5f, 1}, {0.5f, 1}, {-60, -168}, {520, 48});
// The fill stays inside the rounded frame's inner edge (9 units in from each side).
inline constexpr Box kBarFill{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-18, -18}};       // in kBar
inline constexpr Box kBarShine{{0, 0.58f}, {1, 0.84f}, {0.5f, 0.5f}, {0, 0}, {0, 0}};  // in fill
inline constexpr Box kAddButton = At({0.5f, 1}, {0.5f, 1}, {270, -147}, {110, 90});

// ---- The news window (a masked panel that fades), in the sky above the factory
inline constexpr Box kWindow = At({0.5f, 1}, {0.5f, 1}, {0, -250}, {600, 200});
inline constexpr Box kWindowTitle{{0, 1}, {1, 1}, {0.5f, 1}, {0, -14}, {-150, 56}};
inline constexpr Box kWindowClose = At({1, 1}, {1, 1}, {-14, -14}, {60, 60});
inline constexpr Box kWindowBody = At({0.5f, 1}, {0.5f, 1}, {0, -76}, {540, 40});
// The ticker strip runs on past the window's right edge: the mask cuts it there.
inline constexpr Box kTicker = At({0, 0}, {0, 0}, {12, 14}, {900, 36});

// ---- The crew list: a scroll view of cards above the bottom buttons
inline constexpr Box kList = At({0.5f, 0}, {0.5f, 0}, {0, 140}, {700, 370});
inline constexpr Box kListViewport{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-32, -32}};
inline constexpr Box kListContent{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}};
inline constexpr Vector2 kCardSize{152, 150};
inline constexpr Vector2 kCardSpacing{10, 10};
inline constexpr float kListPadding = 8;  // on every side of the grid
inline constexpr int kCardColumns = 4;
inline constexpr int kCardCount = 20;
inline constexpr Box kCardIcon = At({0.5f, 1}, {0.5f, 1}, {0, -12}, {84, 84});
inline constexpr Box kCardName = At({0.5f, 0}, {0.5f, 0}, {0, 10}, {144, 40});

// ---- Bottom buttons
inline constexpr Box kNewsButton = At({0.5f, 0}, {0.5f, 0}, {-150, 30}, {260, 90});
inline constexpr Box kResetButton = At({0.5f, 0}, {0.5f, 0}, {150, 30}, {260, 90});

// A button's label fills the button.
inline constexpr Box kFill{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

}  // namespace app::ShowcaseLayout
