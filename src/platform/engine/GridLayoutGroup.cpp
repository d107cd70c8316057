#include "platform/engine/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/RectTransform.h"

namespace engine {
namespace {

int CeilDiv(int count, int per) { return per <= 0 ? count : (count + per - 1) / per; }

}  // namespace

int GridLayoutGroup::CellsThatFit(float length, float padding, float cell, float spacing) const {
    if (cell + spacing <= 0.0f) {
        return INT_MAX;
    }
    // The small slack keeps an exact fit from losing a cell to rounding.
    return std::max(1, static_cast<int>(std::floor((length - padding + spacing + 0.001f) / (cell + spacing))));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    int minColumns = 1;
    int preferredColumns = 1;
    if (constraint_ == Constraint::kFixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::kFixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, constraintCount_);
    } else {
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float padding = GetPadding().Horizontal();
    SetLayoutInputForAxis(padding + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
                          padding + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x,
                          -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(RectChildren().size());
    int minRows = 1;
    if (constraint_ == Constraint::kFixedColumnCount) {
        minRows = CeilDiv(count, constraintCount_);
    } else if (constraint_ == Constraint::kFixedRowCount) {
        minRows = constraintCount_;
    } else {
        const int columns = CellsThatFit(Rect().Size().x, GetPadding().Horizontal(), cellSize_.x, spacing_.x);
        minRows = CeilDiv(count, columns);
    }
    const float minSpace =
        GetPadding().Vertical() + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes in the width pass; positions, on both axes, once the height is known.
        for (RectTransform* child : children) {
            if (child->AnchorMin() != Vector2{0.0f, 1.0f} || child->AnchorMax() != Vector2{0.0f, 1.0f}) {
                child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            }
            if (child->SizeDelta() != cellSize_) {
                child->SetSizeDelta(cellSize_);
            }
        }
        return;
    }
    if (count == 0) {
        return;
    }
    const Vector2 size = Rect().Size();
    int cellCountX = 1;
    int cellCountY = 1;
    if (constraint_ == Constraint::kFixedColumnCount) {
        cellCountX = constraintCount_;
        cellCountY = std::max(1, CeilDiv(count, cellCountX));
    } else if (constraint_ == Constraint::kFixedRowCount) {
        cellCountY = constraintCount_;
        cellCountX = std::max(1, CeilDiv(count, cellCountY));
    } else {
        cellCountX = CellsThatFit(size.x, GetPadding().Horizontal(), cellSize_.x, spacing_.x);
        cellCountY = CellsThatFit(size.y, GetPadding().Vertical(), cellSize_.y, spacing_.y);
    }
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    if (startAxis_ == Axis::kHorizontal) {
        cellsPerMainAxis = cellCountX;
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, CeilDiv(count, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, CeilDiv(count, cellsPerMainAxis));
    }
    const Vector2 required{static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                           static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x = startAxis_ == Axis::kHorizontal ? i % cellsPerMainAxis : i / cellsPerMainAxis;
        int y = startAxis_ == Axis::kHorizontal ? i / cellsPerMainAxis : i % cellsPerMainAxis;
        if (cornerX == 1) {
            x = actualX - 1 - x;
        }
        if (cornerY == 1) {
            y = actualY - 1 - y;
        }
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x, 1.0f);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y, 1.0f);
    }
}

}  // namespace engine
