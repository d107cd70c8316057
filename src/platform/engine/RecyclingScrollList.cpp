/*
 * Shows a long list with cells for just the items near the view. MakeCell takes an object from the
 * object source and has the data source fill it; ReleaseCell gives it back. cells_ holds the live
 * cells in ascending item order, and Layout derives the content's height and each cell's place
 * from it. UpdateCells, run every LateUpdate, adds or drops cells at both ends until the view is
 * covered. It grows from an existing cell, so an empty list stays empty until one of the refill
 * methods makes the first.
 */
#include "platform/engine/RecyclingScrollList.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ScrollRect.h"

namespace engine {
namespace {

constexpr float kMinCellSize = 1.0f;  // a cell of no height would let the list fill forever
// Bounds the work of one update; what remains is taken up by the next.
constexpr int kMaxCellChangesPerUpdate = 256;

void SetIfDifferent(RectTransform& t, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot) {
    if (t.AnchorMin() != anchorMin || t.AnchorMax() != anchorMax) {
        t.SetAnchors(anchorMin, anchorMax);
    }
    if (t.Pivot() != pivot) {
        t.SetPivot(pivot);
    }
}

// Sources are plain interfaces that may or may not be Objects. Only an Object has a token to
// watch; for any other source isObject is false, and it must outlive its use here.
template <typename T>
std::weak_ptr<char> TokenOf(T* source, bool& isObject) {
    const auto* object = dynamic_cast<const Object*>(source);
    isObject = object != nullptr;
    return object ? object->Token() : std::weak_ptr<char>{};
}

}  // namespace

RecyclingScrollList::~RecyclingScrollList() = default;

void RecyclingScrollList::SetDataSource(RecyclingListDataSource* source) {
    dataSource_ = source;
    dataToken_ = TokenOf(source, dataIsObject_);
}

void RecyclingScrollList::SetObjectSource(RecyclingListObjectSource* source) {
    objectSource_ = source;
    objectToken_ = TokenOf(source, objectIsObject_);
}

bool RecyclingScrollList::SourcesAlive() const {
    if (!dataSource_ || !objectSource_) {
        return false;
    }
    // An expired token counts against a source only if it was an Object when set, since other
    // sources have an empty token that is expired from the start.
    return !(dataIsObject_ && dataToken_.expired()) && !(objectIsObject_ && objectToken_.expired());
}

// Drops cells past the new end but adds none: a larger count is filled by the next UpdateCells,
// provided a cell is left to grow from.
void RecyclingScrollList::SetTotalCount(int count) {
    totalCount_ = std::max(0, count);
    while (!cells_.empty() && cells_.back().index >= totalCount_) {
        ReleaseCell(cells_.back());
        cells_.pop_back();
    }
    Layout();
}

GameObject* RecyclingScrollList::ContentObject() const {
    const auto* scroll = GetComponent<ScrollRect>();
    return scroll ? scroll->Content() : nullptr;
}

const GameObject* RecyclingScrollList::ViewportObject() const {
    const auto* scroll = GetComponent<ScrollRect>();
    return scroll && scroll->Viewport() ? scroll->Viewport() : &GetGameObject();
}

float RecyclingScrollList::ViewHeight() const {
    const auto* scroll = GetComponent<ScrollRect>();
    if (scroll && scroll->Viewport()) {
        return scroll->Viewport()->Transform().Size().y;
    }
    return GetRectTransform().Size().y;
}

float RecyclingScrollList::ContentY() const {
    const GameObject* content = ContentObject();
    return content ? content->Transform().AnchoredPosition().y : 0.0f;
}

void RecyclingScrollList::SetContentY(float y) {
    if (GameObject* content = ContentObject()) {
        const Vector2 p = content->Transform().AnchoredPosition();
        content->Transform().SetAnchoredPosition({p.x, y});
    }
}

// Null for an item without a live cell, which includes items scrolled out of range.
GameObject* RecyclingScrollList::CellFor(int index) const {
    for (const Cell& c : cells_) {
        if (c.index == index) {
            return c.object.Get();
        }
    }
    return nullptr;
}

// A fixed item size, when set, overrides the cell's own height.
float RecyclingScrollList::Measure(GameObject& cell) const {
    return std::max(kMinCellSize, itemSize_ > 0.0f ? itemSize_ : cell.Transform().Size().y);
}

// Prepares a cell without adding it to cells_; on false, `out` is untouched and the caller must
// stop.
bool RecyclingScrollList::MakeCell(int index, Cell& out) {
    GameObject* content = ContentObject();
    if (!content || !SourcesAlive()) {
        return false;
    }
    GameObject* object = objectSource_->GetObject(index);
    if (!object) {
        Log::Error("RecyclingScrollList: the object source gave no cell for item " + std::to_string(index));
        return false;
    }
    for (const Cell& c : cells_) {
        if (c.object == object) {
            // One object cannot show two items: the source needs more objects than are in view.
            Log::Error("RecyclingScrollList: the object source gave item " + std::to_string(index) +
                       " the cell that shows item " + std::to_string(c.index));
            return false;
        }
    }
    if (object->Parent() != content) {
        object->SetParent(content, false);
    }
    if (!object->ActiveSelf()) {
        object->SetActive(true);
    }
    RectTransform& t = object->Transform();
    // Hangs the cell from the content's top edge, so its anchored y is minus its distance from the
    // top. The horizontal anchors and pivot stay as the cell had them.
    SetIfDifferent(t, {t.AnchorMin().x, 1.0f}, {t.AnchorMax().x, 1.0f}, {t.Pivot().x, 1.0f});
    if (itemSize_ > 0.0f && t.SizeDelta().y != itemSize_) {
        t.SetSizeDelta({t.SizeDelta().x, itemSize_});
    }
    // The data goes in before Measure, so a height set while filling the cell is the one recorded.
    dataSource_->ProvideData(*object, index);
    out = {index, object, Measure(*object)};
    return true;
}

// The caller removes the entry from cells_ afterwards.
void RecyclingScrollList::ReleaseCell(Cell& cell) {
    GameObject* object = cell.object.Get();
    if (!object) {
        return;
    }
    if (SourcesAlive()) {
        objectSource_->ReturnObject(*object);
    }
    // A source that leaves the cell where it was still must not show it.
    if (object->Parent() == ContentObject() && object->ActiveSelf()) {
        object->SetActive(false);
    }
}

// The padding counts only while the last item has a cell; before that, the content's end is not
// the list's end.
float RecyclingScrollList::EndPaddingInContent() const {
    return !cells_.empty() && cells_.back().index == totalCount_ - 1 ? endPadding_ : 0.0f;
}

float RecyclingScrollList::ContentHeight() const {
    float height = EndPaddingInContent();
    for (const Cell& c : cells_) {
        height += c.size;
    }
    // Spacing lies between cells only: three cells of 100 with spacing 10 make 320.
    if (cells_.size() > 1) {
        height += spacing_ * static_cast<float>(cells_.size() - 1);
    }
    return height;
}

// Places everything from the recorded sizes and leaves the content's scroll position alone. Call
// it after any change to cells_ or to a size in it.
void RecyclingScrollList::Layout() {
    GameObject* content = ContentObject();
    if (!content) {
        return;
    }
    RectTransform& ct = content->Transform();
    SetIfDifferent(ct, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f});
    const Vector2 size{0.0f, ContentHeight()};
    if (ct.SizeDelta() != size) {
        ct.SetSizeDelta(size);
    }
    float top = 0.0f;
    for (const Cell& c : cells_) {
        if (GameObject* object = c.object.Get()) {
            RectTransform& t = object->Transform();
            if (t.AnchoredPosition().y != -top) {
                t.SetAnchoredPosition({t.AnchoredPosition().x, -top});
            }
        }
        // The recorded size counts even if the object is gone, so the cells below keep their
        // places.
        top += c.size + spacing_;
    }
}

void RecyclingScrollList::ClearCells() {
    for (Cell& c : cells_) {
        ReleaseCell(c);
    }
    cells_.clear();
    Layout();
}

void RecyclingScrollList::RefillCells(int startIndex) {
    ClearCells();
    if (totalCount_ <= 0) {
        return;
    }
    Cell first;
    // An index outside the list falls back to the nearest item: 50 in a list of 20 starts at 19.
    if (!MakeCell(std::clamp(startIndex, 0, totalCount_ - 1), first)) {
        return;
    }
    cells_.push_back(first);
    SetContentY(0.0f);
    Layout();
    UpdateCells();
}

void RecyclingScrollList::RefillCellsFromEnd(int offset, bool alignStart) {
    ClearCells();
    if (totalCount_ <= 0) {
        return;
    }
    // The offset counts back from the last item: with 20 items, 3 gives item 16, and a negative
    // offset counts as 0.
    const int64_t wanted = static_cast<int64_t>(totalCount_) - 1 - std::max(0, offset);
    Cell last;
    if (!MakeCell(static_cast<int>(std::max<int64_t>(0, wanted)), last)) {
        return;
    }
    // When aligned to the end, a cell of 100 in a view of 400 gets y = -300. The gap of 300 above
    // it makes UpdateCells add earlier items.
    cells_.push_back(last);
    // The content's top is ContentY above the view's top; put the cell's bottom on the view's.
    SetContentY(alignStart ? 0.0f : last.size - ViewHeight());
    Layout();
    UpdateCells();
}

// Fills the same cells again and measures them anew, at the same scroll position. Cells that
// changed height may leave gaps or surplus, which the next UpdateCells settles.
void RecyclingScrollList::RefreshCells() {
    if (!SourcesAlive()) {
        return;
    }
    for (Cell& c : cells_) {
        if (GameObject* object = c.object.Get()) {
            dataSource_->ProvideData(*object, c.index);
            c.size = Measure(*object);
        }
    }
    Layout();
}

void RecyclingScrollList::UpdateCells() {
    // Entries whose object was destroyed elsewhere go first, as the steps below use the objects
    // and sizes at both ends.
    std::erase_if(cells_, [](const Cell& c) { return c.object == nullptr; });
    if (cells_.empty() || !ContentObject()) {
        return;
    }
    const float view = ViewHeight();
    // A view reaching the screen's top or bottom edge keeps cells where a taller window shows
    // what goes on beyond it.
    const GameObject* viewport = ViewportObject();
    float above = margin_;
    float below = margin_;
    if (viewport) {
        const auto corners = viewport->Transform().WorldCorners();
        const Rect window = Screen::Window();
        // Corner 1 is the top-left and corner 0 the bottom-left; half a unit allows for rounding.
        // With a window from -100 to 2020 and a view filling the 1920 high screen, both sides gain
        // 100.
        if (corners[1].y >= Screen::Height() - 0.5f) {
            above += std::max(0.0f, window.y + window.height - corners[1].y);
        }
        if (corners[0].y <= 0.5f) {
            below += std::max(0.0f, corners[0].y - window.y);
        }
    }
    bool changed = false;
    // Each turn makes one change at one end, then measures again, because a new cell's height is
    // known only once it is filled.
    for (int guard = 0; guard < kMaxCellChangesPerUpdate; ++guard) {
        const float y = ContentY();  // the content's top lies y above the view's top
        const float height = ContentHeight();
        Cell cell;
        if (HasItemsBefore() && y < above) {
            if (!MakeCell(cells_.front().index - 1, cell)) {
                // Without a cell there is nothing to go on with, so the pass ends here and the
                // next update asks again.
                break;
            }
            cells_.insert(cells_.begin(), cell);
            cell.object->SetAsFirstSibling();  // the tree lists cells in the order they show
            // Moving the content up by what was added on top keeps the visible cells still: with y
            // 10, a cell of 100 and spacing 5, y becomes 115.
            SetContentY(y + cell.size + spacing_);
        } else if (cells_.size() > 1 && cells_.front().size + spacing_ <= y - above) {
            // Reads the first cell's size, so it must come before the erase.
            SetContentY(y - cells_.front().size - spacing_);
            ReleaseCell(cells_.front());
            cells_.erase(cells_.begin());
        } else if (HasItemsAfter() && height < y + view + below) {
            if (!MakeCell(cells_.back().index + 1, cell)) {
                break;
            }
            cells_.push_back(cell);
            cell.object->SetAsLastSibling();
        } else if (cells_.size() > 1 && height - EndPaddingInContent() - cells_.back().size - spacing_ >= y + view + below) {
            ReleaseCell(cells_.back());
            cells_.pop_back();
        } else {
            break;
        }
        changed = true;
        Layout();
    }
    if (changed) {
        Layout();
    }
}

void RecyclingScrollList::LateUpdate() { UpdateCells(); }

// Only forgets the cells: none is handed back to the object source or switched off here.
void RecyclingScrollList::OnDestroy() { cells_.clear(); }

}  // namespace engine
