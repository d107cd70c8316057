#include "platform/engine/RecyclingScrollList.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>

#include "platform/engine/InputTestSupport.h"
#include "platform/engine/ScrollRect.h"

using namespace engine;
using input_test::Box;

namespace {

// Hands out cells from a pool and remembers what it was asked.
class CellSource : public Component, public RecyclingListDataSource, public RecyclingListObjectSource {
public:
    GameObject* GetObject(int /*index*/) override {
        ++gets;
        if (!pool.empty()) {
            GameObject* g = pool.back().Get();
            pool.pop_back();
            return g;
        }
        ++created;
        return GameObject::Create("Cell" + std::to_string(created));
    }
    void ReturnObject(GameObject& cell) override {
        ++returns;
        cell.SetActive(false);
        pool.emplace_back(&cell);
    }
    void ProvideData(GameObject& cell, int index) override {
        ++fills;
        shown[cell.Name()] = index;
        cell.Transform().SetSizeDelta({400, heightOf ? heightOf(index) : 300.0f});
    }

    std::function<float(int)> heightOf;
    std::vector<Ref<GameObject>> pool;
    std::map<std::string, int> shown;
    int gets = 0;
    int returns = 0;
    int fills = 0;
    int created = 0;
};

// A 1000 high view; cells 300 high unless a test says otherwise.
class RecyclingScrollListTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = Box("List", nullptr, {540, 960}, {600, 1000});
        scroll = root->AddComponent<ScrollRect>();
        list = root->AddComponent<RecyclingScrollList>();
        viewport = GameObject::Create("Viewport", root);
        viewport->Transform().SetAnchors({0, 0}, {1, 1});
        viewport->Transform().SetSizeDelta({0, 0});
        content = GameObject::Create("Content", viewport);
        scroll->SetViewport(viewport);
        scroll->SetContent(content);
        source = GameObject::Create("Source")->AddComponent<CellSource>();
        list->SetDataSource(source);
        list->SetObjectSource(source);
    }

    // The live cells touch each other, in index order from the top, and cover the whole view.
    void ExpectCellsCoverTheView() {
        const auto view = viewport->Transform().WorldCorners();
        const float viewTop = view[1].y;
        const float viewBottom = view[0].y;
        float previousBottom = NAN;
        for (int i = list->FirstIndex(); i <= list->LastIndex(); ++i) {
            GameObject* cell = list->CellFor(i);
            ASSERT_NE(cell, nullptr) << i;
            EXPECT_EQ(source->shown[cell->Name()], i);
            const auto c = cell->Transform().WorldCorners();
            if (!std::isnan(previousBottom)) {
                EXPECT_NEAR(c[1].y, previousBottom, 0.01f) << i;
            }
            previousBottom = c[0].y;
        }
        EXPECT_GE(list->CellFor(list->FirstIndex())->Transform().WorldCorners()[1].y, viewTop - 0.01f);
        EXPECT_LE(previousBottom, viewBottom + 0.01f);
    }

    ScrollRect* scroll = nullptr;
    RecyclingScrollList* list = nullptr;
    GameObject* viewport = nullptr;
    GameObject* content = nullptr;
    CellSource* source = nullptr;
};

TEST_F(RecyclingScrollListTest, FillingFromTheTopMakesOnlyTheCellsInView) {
    list->SetTotalCount(100);
    list->RefillCells(0);
    EXPECT_EQ(list->FirstIndex(), 0);
    EXPECT_EQ(list->LastIndex(), 3);  // 4 x 300 covers 1000
    EXPECT_EQ(source->created, 4);
    ExpectCellsCoverTheView();
}

TEST_F(RecyclingScrollListTest, FillingFromTheEndLeavesTheOffsetBelowTheView) {
    const int count = INT_MAX;
    list->SetTotalCount(count);
    list->RefillCellsFromEnd(2);
    EXPECT_EQ(list->LastIndex(), count - 3);
    EXPECT_EQ(list->FirstIndex(), count - 6);
    EXPECT_TRUE(list->HasItemsAfter());
    // The item above the offset sits on the bottom of the view.
    EXPECT_NEAR(list->CellFor(count - 3)->Transform().WorldCorners()[0].y,
                viewport->Transform().WorldCorners()[0].y, 0.01f);
    ExpectCellsCoverTheView();

    list->RefillCellsFromEnd(0);
    EXPECT_EQ(list->LastIndex(), count - 1);
    EXPECT_FALSE(list->HasItemsAfter());
}

TEST_F(RecyclingScrollListTest, TheEndPaddingCanBeScrolledToButNoFurther) {
    list->SetTotalCount(10);
    list->SetEndPadding(400);
    list->RefillCellsFromEnd(0);
    const float viewBottom = viewport->Transform().WorldCorners()[0].y;
    GameObject* last = list->CellFor(9);
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(last->Transform().WorldCorners()[0].y, viewBottom, 0.01f) << "the padding starts below the view";

    // Into the padding: it stays there, the last cell still live.
    content->Transform().SetAnchoredPosition(content->Transform().AnchoredPosition() + Vector2{0, 350});
    Step(30);
    EXPECT_NEAR(last->Transform().WorldCorners()[0].y, viewBottom + 350, 0.01f);
    EXPECT_EQ(list->LastIndex(), 9);
    EXPECT_GE(list->CellFor(list->FirstIndex())->Transform().WorldCorners()[1].y, viewport->Transform().WorldCorners()[1].y - 0.01f);

    // Past the padding: back to its end.
    content->Transform().SetAnchoredPosition(content->Transform().AnchoredPosition() + Vector2{0, 300});
    Step(120);
    EXPECT_NEAR(last->Transform().WorldCorners()[0].y, viewBottom + 400, 1.0f);
}

TEST_F(RecyclingScrollListTest, ScrollingRecyclesCellsAndKeepsCoordinatesSmall) {
    list->SetTotalCount(INT_MAX);
    list->RefillCells(1000);
    input_test::Drag({540, 600}, {540, 1400}, 40);  // content up by 800: later items come in
    ExpectCellsCoverTheView();
    EXPECT_EQ(list->FirstIndex(), 1002);
    for (int round = 0; round < 20; ++round) {
        content->Transform().SetAnchoredPosition(content->Transform().AnchoredPosition() + Vector2{0, 2900});
        Step();
    }
    ExpectCellsCoverTheView();
    EXPECT_LE(list->CellCount(), 5);
    EXPECT_LE(source->created, 6);
    EXPECT_LT(std::fabs(content->Transform().AnchoredPosition().y), 1000.0f);
    EXPECT_GT(list->FirstIndex(), 1150);
    EXPECT_EQ(source->gets - source->returns, list->CellCount());
}

TEST_F(RecyclingScrollListTest, DraggingPastTheFirstItemStopsThere) {
    list->SetTotalCount(50);
    list->RefillCells(2);
    input_test::Drag({540, 1300}, {540, 500}, 40);  // pulling down: earlier items
    EXPECT_EQ(list->FirstIndex(), 0);
    EXPECT_NEAR(list->CellFor(0)->Transform().WorldCorners()[1].y, viewport->Transform().WorldCorners()[1].y, 0.01f);
}

TEST_F(RecyclingScrollListTest, VariableHeightsAreMeasuredAfterFilling) {
    source->heightOf = [](int index) { return 100.0f + 100.0f * static_cast<float>(index % 3); };
    list->SetTotalCount(40);
    list->RefillCells(0);
    ExpectCellsCoverTheView();
    EXPECT_EQ(list->LastIndex(), 5);  // 100 + 200 + 300 + 100 + 200 + 300 reaches 1000 at the sixth
    input_test::Drag({540, 600}, {540, 1100}, 20);
    ExpectCellsCoverTheView();
}

TEST_F(RecyclingScrollListTest, RefreshFillsEveryLiveCellAgainAndClearHandsThemBack) {
    list->SetTotalCount(10);
    list->RefillCells(0);
    const int before = source->fills;
    list->RefreshCells();
    EXPECT_EQ(source->fills - before, list->CellCount());
    list->ClearCells();
    EXPECT_EQ(list->CellCount(), 0);
    EXPECT_EQ(source->returns, source->gets);
}

// A window taller than the screen shows what goes on above and below it: a view reaching the
// screen's top or bottom edge keeps the cells there too, and lets them go when the window no
// longer shows them.
TEST_F(RecyclingScrollListTest, AViewOnTheScreensEdgeKeepsTheCellsATallerWindowShowsBeyondIt) {
    struct Case {
        const char* what;
        float viewCentre;  // the 1000 high view's centre
        Rect window;
        int first;
        int last;
    };
    const Rect tall{0, -700, 1080, 1920 + 1400};
    const Case cases[] = {
        {"on the screen's top, tall window", 1420, tall, 7, 13},  // 3 x 300 cover the 700 above
        {"on the screen's bottom, tall window", 500, tall, 10, 15},
        {"within the screen, tall window", 960, tall, 10, 13},
        {"on the screen's top, the screen's own shape", 1420, Screen::Bounds(), 10, 13},
    };
    struct Restore {
        ~Restore() { Screen::SetWindow(Screen::Bounds()); }
    } restore;
    for (const Case& c : cases) {
        Screen::SetWindow(c.window);
        list->GetGameObject().Transform().SetPosition({540, c.viewCentre});
        list->SetTotalCount(100);
        list->RefillCells(10);
        EXPECT_EQ(list->FirstIndex(), c.first) << c.what;
        EXPECT_EQ(list->LastIndex(), c.last) << c.what;
        Screen::SetWindow(Screen::Bounds());
        Step();
        EXPECT_EQ(list->FirstIndex(), 10) << c.what << ", the window back to the screen's shape";
        EXPECT_EQ(list->LastIndex(), 13) << c.what << ", the window back to the screen's shape";
    }
}

// A source with a single object to hand out, always the same one.
class OneCellSource : public CellSource {
public:
    GameObject* GetObject(int index) override {
        if (!only) {
            only = CellSource::GetObject(index);
        }
        return only.Get();
    }
    void ReturnObject(GameObject&) override {}
    Ref<GameObject> only;
};

TEST_F(RecyclingScrollListTest, ACellHandedOutTwiceIsRefusedAndReported) {
    auto* one = GameObject::Create("One")->AddComponent<OneCellSource>();
    list->SetDataSource(one);
    list->SetObjectSource(one);
    list->SetTotalCount(10);
    list->RefillCells(0);
    EXPECT_EQ(list->CellCount(), 1);
    EXPECT_TRUE(Logged("gave item 1 the cell that shows item 0"));
}

TEST_F(RecyclingScrollListTest, ADestroyedSourceIsNotCalled) {
    list->SetTotalCount(10);
    list->RefillCells(0);
    GameObject::Destroy(&source->GetGameObject());
    list->RefillCells(3);
    EXPECT_EQ(list->CellCount(), 0);
}

}  // namespace
