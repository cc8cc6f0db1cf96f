/*
 * Turns a list of children into cell positions in two stages: first how many columns and rows
 * there are, then where each index lands. SetLayout collects the eligible children, asks
 * CellCounts for the grid's shape and writes anchors, size and position to each child. The
 * preferred sizes share the same child filter and rounding but move nothing. In flexible mode the
 * shape comes from the current rect, so that rect has to be up to date before SetLayout or
 * preferredHeight runs.
 */
#include "engine/gui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/gui/RectTransform.h"

namespace engine {
namespace {

// Division rounded up, for counts: 7 children in lines of 3 give (7 + 3 - 1) / 3 = 3 lines.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : (a + b - 1) / b;
}

// 0, 0.5 or 1: where along an axis the alignment puts the cells.
float AlignmentShare(TextAnchor a, bool horizontal) {
    // Relies on TextAnchor running row by row in threes. MiddleRight is 5: 5 % 3 = 2 gives 1.0
    // across, 5 / 3 = 1 gives 0.5 down.
    const int index = static_cast<int>(a);
    return horizontal ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

// Null is an expected input: callers pass the result of a dynamic_cast, which is null for a child
// with a plain Transform.
bool IsCell(const RectTransform* child) {
    return child && child->gameObject().activeSelf() && !child->gameObject().isDestroying();
}

}  // namespace

void GridLayoutGroup::Children(std::vector<RectTransform*>& out) const {
    out.clear();
    const Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(t.GetChild(i));
        if (IsCell(child)) {
            out.push_back(child);
        }
    }
}

// Has to count by the same test as Children, or the preferred size would differ from the grid laid
// out. It leaves the scratch list alone.
int GridLayoutGroup::ChildCount() const {
    int count = 0;
    const Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        count += IsCell(dynamic_cast<const RectTransform*>(t.GetChild(i))) ? 1 : 0;
    }
    return count;
}

// With a fixed constraint the other count follows from the children and the rect plays no part. In
// flexible mode it is the reverse: the rect decides both and count is unused.
void GridLayoutGroup::CellCounts(int count, int& columns, int& rows) const {
    const auto* rt = dynamic_cast<const RectTransform*>(&transform());
    const Rect r = rt ? rt->rect() : Rect{};
    columns = 1;
    rows = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        columns = constraintCount_;
        rows = std::max(1, CeilDiv(count, columns));
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
        columns = std::max(1, CeilDiv(count, rows));
    } else {
        // n cells need n * cell + (n - 1) * gap, hence the extra gap in the division. Space 320,
        // cell 100 and gap 10 give 330 / 110 = 3; the 0.001 stops rounding error from turning such
        // an exact fit into 2.
        auto fit = [](float space, float cell, float gap) {
            if (cell + gap <= 0.0f) {
                return std::numeric_limits<int>::max();
            }
            return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
        };
        columns = fit(r.width - padding_.horizontal(), cellSize_.x, spacing_.x);
        rows = fit(r.height - padding_.vertical(), cellSize_.y, spacing_.y);
    }
}

void GridLayoutGroup::SetPadding(RectOffset value) {
    // RectOffset has no equality operator, so this bypasses Set and requests a layout even when
    // the value is unchanged.
    padding_ = value;
    LayoutEpoch::Touch();
}

void GridLayoutGroup::SetLayout() {
    Children(children_);
    const int count = static_cast<int>(children_.size());
    // Besides saving work, this keeps the upper bounds of the clamps below at 1 or more, as
    // std::clamp requires.
    if (count == 0) {
        return;
    }
    int columns = 1;
    int rows = 1;
    CellCounts(count, columns, rows);

    // Cells used along each axis: the main axis fills first.
    int perLine = 0;
    // The used counts size the block for alignment and mirroring. Five children in 3 fixed columns
    // use 3 by 2 on either axis, but index 4 lands in column 1, row 1 when filling horizontally
    // and in column 2, row 0 vertically.
    int usedColumns = 0;
    int usedRows = 0;
    if (startAxis_ == Axis::Horizontal) {
        perLine = std::max(1, columns);
        usedColumns = std::clamp(columns, 1, count);
        usedRows = std::clamp(rows, 1, CeilDiv(count, perLine));
    } else {
        perLine = std::max(1, rows);
        usedRows = std::clamp(rows, 1, count);
        usedColumns = std::clamp(columns, 1, CeilDiv(count, perLine));
    }
    const float needX = usedColumns * cellSize_.x + (usedColumns - 1) * spacing_.x;
    const float needY = usedRows * cellSize_.y + (usedRows - 1) * spacing_.y;

    const auto* self = dynamic_cast<const RectTransform*>(&transform());
    const Rect r = self ? self->rect() : Rect{};
    // The share splits the space left over: width 400 with cells needing 320 and no padding leaves
    // 80, so centring starts at 40.
    const float startX = padding_.left + (r.width - needX - padding_.horizontal()) *
                                             AlignmentShare(childAlignment_, true);
    const float startY = padding_.top + (r.height - needY - padding_.vertical()) *
                                            AlignmentShare(childAlignment_, false);
    const bool fromRight = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
    const bool fromBottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;

    for (int i = 0; i < count; ++i) {
        int column = startAxis_ == Axis::Horizontal ? i % perLine : i / perLine;
        int row = startAxis_ == Axis::Horizontal ? i / perLine : i % perLine;
        if (fromRight) {
            column = usedColumns - 1 - column;
        }
        if (fromBottom) {
            row = usedRows - 1 - row;
        }
        // Offsets from the top-left corner of the rect, x to the right and y downwards.
        const float x = startX + (cellSize_.x + spacing_.x) * static_cast<float>(column);
        const float y = startY + (cellSize_.y + spacing_.y) * static_cast<float>(row);
        RectTransform* child = children_[static_cast<size_t>(i)];
        // Anchors come first because the anchored position is measured from them.
        child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        child->SetSizeDelta(cellSize_);
        const Vector2 pivot = child->pivot();
        // The position is that of the pivot, with y upwards. A 100 by 50 cell at x 110, y 60 with
        // a centred pivot gives (160, -85).
        const Vector2 position{x + cellSize_.x * pivot.x, -y - cellSize_.y * (1.0f - pivot.y)};
        if (child->anchoredPosition() != position) {
            child->SetAnchoredPosition(position);
        }
    }
}

float GridLayoutGroup::preferredWidth() const {
    const int count = ChildCount();
    int columns = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        columns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        columns = std::max(1, CeilDiv(count, constraintCount_));
    } else {
        // Aims at a roughly square grid without reading the rect: 7 children give ceil(2.65) = 3
        // columns.
        columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
    }
    // The last column has no gap after it: 3 columns of 100 with spacing 10 need 330 - 10 = 320,
    // plus padding.
    return padding_.horizontal() + (cellSize_.x + spacing_.x) * static_cast<float>(columns) -
           spacing_.x;
}

float GridLayoutGroup::preferredHeight() const {
    const int count = ChildCount();
    int rows = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        rows = std::max(1, CeilDiv(count, constraintCount_));
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
    } else {
        int columns = 1;
        int ignored = 1;
        // Takes the columns from the current rect width, so a change of width can change the
        // preferred height.
        CellCounts(count, columns, ignored);
        rows = std::max(1, CeilDiv(count, columns));
    }
    return padding_.vertical() + (cellSize_.y + spacing_.y) * static_cast<float>(rows) - spacing_.y;
}

}  // namespace engine
