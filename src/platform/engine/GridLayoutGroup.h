#pragma once
#include "platform/engine/LayoutGroup.h"

namespace engine {

// Places its children in cells of one size, row by row (or column by column) from a corner.
// The number of columns follows the width (flexible) or is fixed, or the number of rows is.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { kUpperLeft, kUpperRight, kLowerLeft, kLowerRight };
    enum class Axis { kHorizontal, kVertical };
    enum class Constraint { kFlexible, kFixedColumnCount, kFixedRowCount };

    Corner StartCorner() const { return startCorner_; }
    void SetStartCorner(Corner corner) { Change(startCorner_, corner); }
    // The axis along which cells are filled first.
    Axis StartAxis() const { return startAxis_; }
    void SetStartAxis(Axis axis) { Change(startAxis_, axis); }
    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) { Change(cellSize_, size); }
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing) { Change(spacing_, spacing); }
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint constraint) { Change(constraint_, constraint); }
    // Columns or rows when fixed; at least 1.
    int ConstraintCount() const { return constraintCount_; }
    void SetConstraintCount(int count) { Change(constraintCount_, count < 1 ? 1 : count); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);
    // Cells that fit along an axis of the given length.
    int CellsThatFit(float length, float padding, float cell, float spacing) const;

    Corner startCorner_ = Corner::kUpperLeft;
    Axis startAxis_ = Axis::kHorizontal;
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{0.0f, 0.0f};
    Constraint constraint_ = Constraint::kFlexible;
    int constraintCount_ = 2;
};

}  // namespace engine
