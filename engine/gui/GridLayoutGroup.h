#pragma once
// GridLayoutGroup: places the active children of its element in a grid of equal cells —
// padding inside the rect, cellSize and spacing in canvas units, filled from a start corner
// along a start axis, with the columns or rows optionally fixed to constraintCount.
// Children are anchored to the top-left corner and sized to the cell; the layout runs every
// frame before drawing and pointer handling (and on demand with SetLayout).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LayoutEpoch.h"
#include "engine/core/math/Vector2.h"
#include "engine/gfx/TextLayout.h"
#include "engine/gui/UiRole.h"

namespace engine {

class RectTransform;

// Inner margins in canvas units.
struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class GridLayoutGroup : public Component {
public:
    unsigned uiRoles() const override { return kUiGridLayoutGroup; }
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 value) { Set(cellSize_, value); }
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 value) { Set(spacing_, value); }
    const RectOffset& padding() const { return padding_; }
    void SetPadding(RectOffset value);
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner value) { Set(startCorner_, value); }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis value) { Set(startAxis_, value); }
    // Where the block of cells sits when it is smaller than the rect.
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor value) { Set(childAlignment_, value); }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint value) { Set(constraint_, value); }
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int value) { Set(constraintCount_, value < 1 ? 1 : value); }

    // Places the children now.
    void SetLayout();
    // The size the cells need (for a ContentSizeFitter), with the columns the rect allows.
    float preferredWidth() const;
    float preferredHeight() const;

private:
    // Settings changes lay the grid out again in the next layout pass.
    template <class T>
    void Set(T& field, T value) {
        if (!(field == value)) {
            field = value;
            LayoutEpoch::Touch();
        }
    }
    // The children the grid places (active, not being destroyed), in sibling order.
    void Children(std::vector<RectTransform*>& out) const;
    int ChildCount() const;
    // Cells per row and per column for `count` children in the current rect.
    void CellCounts(int count, int& columns, int& rows) const;

    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{0.0f, 0.0f};
    RectOffset padding_;
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
    // Scratch of SetLayout, kept so a steady layout allocates nothing.
    std::vector<RectTransform*> children_;
};

}  // namespace engine
