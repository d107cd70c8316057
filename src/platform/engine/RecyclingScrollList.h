#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {

class GameObject;
class ScrollRect;

// Fills a cell object for an item of the list.
class RecyclingListDataSource {
public:
    virtual ~RecyclingListDataSource() = default;
    virtual void ProvideData(GameObject& cell, int index) = 0;
};

// Hands out cell objects as items scroll into view and takes them back as they leave.
class RecyclingListObjectSource {
public:
    virtual ~RecyclingListObjectSource() = default;
    // An object for item `index`; the list puts it under its content if the source has not.
    virtual GameObject* GetObject(int index) = 0;
    virtual void ReturnObject(GameObject& cell) = 0;
};

// A vertical list of any number of items of which only those in view (plus a margin, and what a
// taller window shows beyond the screen's top and bottom) exist as cells. It sits on the object
// of a ScrollRect whose content is a direct child of the viewport;
// the content holds just the live cells, so even 2^31 items scroll with small coordinates.
// Item indexes grow from top to bottom.
class RecyclingScrollList : public Component {
public:
    ~RecyclingScrollList() override;

    // Sources that are components are forgotten when they are destroyed.
    void SetDataSource(RecyclingListDataSource* source);
    void SetObjectSource(RecyclingListObjectSource* source);

    int TotalCount() const { return totalCount_; }
    void SetTotalCount(int count);
    // A fixed height for every cell; 0 (the default) takes each cell's own height once filled.
    float ItemSize() const { return itemSize_; }
    void SetItemSize(float size) { itemSize_ = size; }
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    // How far beyond the view cells are kept, in reference units.
    float Margin() const { return margin_; }
    void SetMargin(float margin) { margin_ = margin; }
    // Room below the last item (a start area drawn by the last cell), scrolled to like a cell.
    float EndPadding() const { return endPadding_; }
    void SetEndPadding(float padding) { endPadding_ = std::max(0.0f, padding); }

    // Hands every cell back; the count stays.
    void ClearCells();
    // Fills the view from the top with item `startIndex` first.
    void RefillCells(int startIndex = 0);
    // Fills the view from the end: `offset` items lie below the bottom of the view and the item
    // above them sits at the bottom of the view (at its top when `alignStart`).
    void RefillCellsFromEnd(int offset = 0, bool alignStart = false);
    // Fills every live cell again (the data changed).
    void RefreshCells();
    // Jumps so that item `index` is at the top of the view.
    void ScrollToIndex(int index) { RefillCells(index); }

    int CellCount() const { return static_cast<int>(cells_.size()); }
    int FirstIndex() const { return cells_.empty() ? -1 : cells_.front().index; }
    int LastIndex() const { return cells_.empty() ? -1 : cells_.back().index; }
    GameObject* CellFor(int index) const;

    // Whether there are items beyond the first and last live cells (the scroll view may go on).
    bool HasItemsBefore() const { return !cells_.empty() && cells_.front().index > 0; }
    bool HasItemsAfter() const { return !cells_.empty() && cells_.back().index < totalCount_ - 1; }
    // Adds and removes cells at both ends until the view (plus the margin) is covered.
    void UpdateCells();

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Cell {
        int index = 0;
        Ref<GameObject> object;
        float size = 0.0f;
    };

    GameObject* ContentObject() const;
    const GameObject* ViewportObject() const;
    float ViewHeight() const;
    float ContentY() const;
    void SetContentY(float y);
    bool MakeCell(int index, Cell& out);
    void ReleaseCell(Cell& cell);
    float Measure(GameObject& cell) const;
    void Layout();
    float ContentHeight() const;
    float EndPaddingInContent() const;  // the end padding when the last item's cell is live
    bool SourcesAlive() const;

    RecyclingListDataSource* dataSource_ = nullptr;
    RecyclingListObjectSource* objectSource_ = nullptr;
    std::weak_ptr<char> dataToken_;    // set when the source is an engine object
    std::weak_ptr<char> objectToken_;
    bool dataIsObject_ = false;
    bool objectIsObject_ = false;
    int totalCount_ = 0;
    float itemSize_ = 0.0f;
    float spacing_ = 0.0f;
    float margin_ = 0.0f;
    float endPadding_ = 0.0f;
    std::vector<Cell> cells_;
};

}  // namespace engine
