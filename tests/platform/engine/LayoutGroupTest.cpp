#include <gtest/gtest.h>

#include <string>

#include "platform/engine/ContentSizeFitter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/GridLayoutGroup.h"
#include "platform/engine/HorizontalLayoutGroup.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/LayoutRebuilder.h"
#include "platform/engine/VerticalLayoutGroup.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class LayoutGroupTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = GameObject::Create("Canvas");
        canvas->Transform().SetAnchors({0, 0}, {1, 1});
        canvas->Transform().SetSizeDelta({0, 0});
    }
    // A centred rectangle of the given size under `parent` (the canvas when null).
    GameObject* Box(const std::string& name, Vector2 size, GameObject* parent = nullptr) {
        GameObject* g = GameObject::Create(name, parent ? parent : canvas);
        g->Transform().SetSizeDelta(size);
        return g;
    }
    // The top-left corner of a rectangle in world space.
    static Vector2 TopLeft(const GameObject* g) { return g->Transform().WorldCorners()[1]; }

    GameObject* canvas = nullptr;
};

TEST_F(LayoutGroupTest, VerticalListHonoursPaddingSpacingAndSkipsInactiveAndIgnoredChildren) {
    GameObject* list = Box("List", {400, 1000});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({10, 20, 30, 40});
    group->SetSpacing(5);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandHeight(false);
    GameObject* a = Box("a", {1, 100}, list);
    GameObject* hidden = Box("hidden", {1, 500}, list);
    hidden->SetActive(false);
    GameObject* b = Box("b", {1, 50}, list);
    GameObject* ignored = Box("ignored", {60, 70}, list);
    ignored->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    ignored->Transform().SetAnchoredPosition({3, 4});
    GameObject* c = Box("c", {1, 80}, list);
    c->Transform().SetPivot({0, 0});

    LayoutRebuilder::ForceRebuildLayoutImmediate(list->Transform());

    // Widths fill the inner width (370), heights stay; the list starts 30 below the top.
    EXPECT_EQ(a->Transform().SizeDelta(), (Vector2{370, 100}));
    EXPECT_EQ(a->Transform().AnchoredPosition(), (Vector2{195, -80}));
    EXPECT_EQ(b->Transform().AnchoredPosition(), (Vector2{195, -160}));
    EXPECT_EQ(c->Transform().AnchoredPosition(), (Vector2{10, -270}));  // pivot kept: bottom-left
    EXPECT_EQ(c->Transform().AnchorMin(), (Vector2{0, 1}));
    EXPECT_EQ(ignored->Transform().AnchoredPosition(), (Vector2{3, 4}));
    EXPECT_EQ(ignored->Transform().AnchorMin(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(hidden->Transform().AnchorMin(), (Vector2{0.5f, 0.5f}));
    // In world space the first child's top-left corner sits at the padding inside the list.
    const Vector2 listTopLeft = TopLeft(list);
    EXPECT_EQ(TopLeft(a), (Vector2{listTopLeft.x + 10, listTopLeft.y - 30}));
}

TEST_F(LayoutGroupTest, HorizontalRowAlignsAndSharesSpareWidth) {
    struct Item {
        Vector2 size;
        float flexibleWidth;  // negative: no layout element
    };
    struct Case {
        const char* name;
        bool controlWidth;
        std::vector<Item> items;
        std::vector<Vector2> anchored;
        std::vector<float> widths;
    };
    const std::vector<Case> cases = {
        // Centred: 320 wide in 600 leaves 140 either side; each child centred in the 200 height.
        {"centred, sizes kept", false,
         {{{100, 50}, -1}, {{120, 80}, -1}, {{80, 100}, -1}},
         {{190, -100}, {310, -100}, {420, -100}},
         {100, 120, 80}},
        // Controlled and force-expanded: the 280 spare is shared 1:1:2.
        {"controlled, flexible", true,
         {{{100, 50}, -1}, {{100, 50}, -1}, {{100, 50}, 2}},
         {{85, -100}, {265, -100}, {480, -100}},
         {170, 170, 240}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        GameObject* row = Box(std::string("Row ") + tc.name, {600, 200});
        auto* group = row->AddComponent<HorizontalLayoutGroup>();
        group->SetChildAlignment(TextAnchor::kMiddleCenter);
        group->SetSpacing(10);
        group->SetChildControlWidth(tc.controlWidth);
        group->SetChildForceExpandWidth(tc.controlWidth);
        group->SetChildControlHeight(false);
        group->SetChildForceExpandHeight(false);
        std::vector<GameObject*> children;
        for (size_t i = 0; i < tc.items.size(); ++i) {
            GameObject* child = Box("k" + std::to_string(i), tc.items[i].size, row);
            if (tc.items[i].flexibleWidth >= 0) {
                auto* element = child->AddComponent<LayoutElement>();
                element->SetPreferredWidth(tc.items[i].size.x);
                element->SetFlexibleWidth(tc.items[i].flexibleWidth);
            } else if (tc.controlWidth) {
                child->AddComponent<LayoutElement>()->SetPreferredWidth(tc.items[i].size.x);
            }
            children.push_back(child);
        }
        LayoutRebuilder::ForceRebuildLayoutImmediate(row->Transform());
        for (size_t i = 0; i < children.size(); ++i) {
            EXPECT_EQ(children[i]->Transform().AnchoredPosition(), tc.anchored[i]) << i;
            EXPECT_EQ(children[i]->Transform().SizeDelta().x, tc.widths[i]) << i;
        }
    }
}

// Where the centre of tile row r, column c lies from the board's top-left corner.
Vector2 TileCentre(int r, int c) { return {105.0f + 160.0f * c + 75.0f, -20.0f - 160.0f * r - 75.0f}; }

TEST_F(LayoutGroupTest, FiveColumnGridPlacesThirtyTilesRowByRow) {
    GameObject* board = Box("Board", {1000, 1200});
    auto* grid = board->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({150, 150});
    grid->SetSpacing({10, 10});
    grid->SetPadding({20, 20, 20, 20});
    grid->SetChildAlignment(TextAnchor::kUpperCenter);
    grid->SetConstraint(GridLayoutGroup::Constraint::kFixedColumnCount);
    grid->SetConstraintCount(5);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 5; ++c) {
            Box(std::to_string(r) + "_" + std::to_string(c), {10, 10}, board);
        }
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(board->Transform());

    // 5 x 150 + 4 x 10 = 790 wide, centred in the 960 inside the padding.
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 5; ++c) {
            const GameObject* tile = board->Find(std::to_string(r) + "_" + std::to_string(c));
            EXPECT_EQ(tile->Transform().AnchoredPosition(), TileCentre(r, c)) << r << "_" << c;
            EXPECT_EQ(tile->Transform().SizeDelta(), (Vector2{150, 150}));
        }
    }
}

TEST_F(LayoutGroupTest, GridRowsInAVerticalGroupLandWhereAPlainGridWould) {
    GameObject* board = Box("Board", {1000, 1200});
    auto* column = board->AddComponent<VerticalLayoutGroup>();
    column->SetPadding({0, 0, 20, 20});
    column->SetSpacing(10);
    column->SetChildForceExpandHeight(false);
    for (int r = 0; r < 6; ++r) {
        GameObject* row = Box("Row" + std::to_string(r), {10, 10}, board);
        auto* grid = row->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({150, 150});
        grid->SetSpacing({10, 0});
        grid->SetPadding({20, 20, 0, 0});
        grid->SetChildAlignment(TextAnchor::kUpperCenter);
        grid->SetConstraint(GridLayoutGroup::Constraint::kFixedColumnCount);
        grid->SetConstraintCount(5);
        for (int c = 0; c < 5; ++c) {
            Box(std::to_string(r) + "_" + std::to_string(c), {10, 10}, row);
        }
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(board->Transform());

    const Vector2 boardTopLeft = TopLeft(board);
    for (int r = 0; r < 6; ++r) {
        const GameObject* row = board->Find("Row" + std::to_string(r));
        EXPECT_EQ(row->Transform().SizeDelta(), (Vector2{1000, 150})) << r;
        for (int c = 0; c < 5; ++c) {
            const GameObject* tile = row->Find(std::to_string(r) + "_" + std::to_string(c));
            const Vector2 expected = boardTopLeft + TileCentre(r, c);
            EXPECT_EQ(tile->Transform().Position(), expected) << r << "_" << c;
        }
    }
}

TEST_F(LayoutGroupTest, FlexibleGridWrapsToTheWidthAndFillsFromTheChosenCorner) {
    GameObject* box = Box("Box", {330, 400});
    auto* grid = box->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    grid->SetStartCorner(GridLayoutGroup::Corner::kUpperRight);
    std::vector<GameObject*> cells;
    for (int i = 0; i < 4; ++i) {
        cells.push_back(Box("c" + std::to_string(i), {1, 1}, box));
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(box->Transform());
    // Three columns fit in 330; filled right to left, the fourth cell wraps to the second row.
    EXPECT_EQ(cells[0]->Transform().AnchoredPosition(), (Vector2{270, -25}));
    EXPECT_EQ(cells[2]->Transform().AnchoredPosition(), (Vector2{50, -25}));
    EXPECT_EQ(cells[3]->Transform().AnchoredPosition(), (Vector2{270, -80}));
}

TEST_F(LayoutGroupTest, FittedScrollContentGrowsWithItsList) {
    GameObject* viewport = Box("Viewport", {500, 800});
    GameObject* content = Box("Content", {0, 0}, viewport);
    content->Transform().SetAnchors({0, 1}, {1, 1});
    content->Transform().SetPivot({0.5f, 1});
    auto* list = content->AddComponent<VerticalLayoutGroup>();
    list->SetPadding({0, 0, 10, 10});
    list->SetSpacing(20);
    list->SetChildControlHeight(false);
    list->SetChildForceExpandHeight(false);
    content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::kPreferredSize);
    std::vector<GameObject*> items;
    for (int i = 0; i < 5; ++i) {
        items.push_back(Box("item" + std::to_string(i), {1, 100}, content));
    }

    Step();
    EXPECT_EQ(content->Transform().Size(), (Vector2{500, 600}));
    EXPECT_EQ(items[4]->Transform().AnchoredPosition(), (Vector2{250, -540}));

    // The frame's layout pass notices new and hidden items by itself.
    items.push_back(Box("item5", {1, 100}, content));
    Step();
    EXPECT_EQ(content->Transform().Size(), (Vector2{500, 720}));
    items[0]->SetActive(false);
    Step();
    EXPECT_EQ(content->Transform().Size(), (Vector2{500, 600}));
    EXPECT_EQ(items[1]->Transform().AnchoredPosition(), (Vector2{250, -60}));
}

}  // namespace
