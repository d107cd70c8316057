#include <gtest/gtest.h>

#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayoutRebuilder.h"
#include "platform/engine/Text.h"
#include "platform/engine/VerticalLayoutGroup.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

VerticalLayoutGroup* MakeList(GameObject* list) {
    list->Transform().SetSizeDelta({300, 600});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(10);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandHeight(false);
    return group;
}

GameObject* Item(GameObject* list, const char* name, float height) {
    GameObject* g = GameObject::Create(name, list);
    g->Transform().SetSizeDelta({1, height});
    return g;
}

// Builds a list in its first Update and reads the positions back in the same frame.
class SameFrameReader : public Component {
public:
    Vector2 forced{-1, -1};
    Vector2 canvases{-1, -1};

protected:
    void Update() override {
        if (done_) {
            return;
        }
        done_ = true;
        GameObject* list = GameObject::Create("List", &GetGameObject());
        MakeList(list);
        Item(list, "a", 100);
        GameObject* b = Item(list, "b", 100);
        LayoutRebuilder::ForceRebuildLayoutImmediate(list->Transform());
        forced = b->Transform().AnchoredPosition();
        GameObject* c = Item(list, "c", 100);
        Canvas::ForceUpdateCanvases();
        canvases = c->Transform().AnchoredPosition();
    }

private:
    bool done_ = false;
};

class LayoutRebuilderTest : public testing_support::EngineTest {};

TEST_F(LayoutRebuilderTest, PositionsAreFinalRightAfterAForcedRebuildInTheSameFrame) {
    auto* reader = GameObject::Create("Reader")->AddComponent<SameFrameReader>();
    Step();
    EXPECT_EQ(reader->forced, (Vector2{150, -160}));
    EXPECT_EQ(reader->canvases, (Vector2{150, -270}));
}

TEST_F(LayoutRebuilderTest, FrameLayoutFollowsInputsButLeavesMovedChildrenAlone) {
    GameObject* list = GameObject::Create("List");
    MakeList(list);
    GameObject* a = Item(list, "a", 100);
    GameObject* b = Item(list, "b", 100);
    Step();
    ASSERT_EQ(b->Transform().AnchoredPosition(), (Vector2{150, -160}));

    // A tween moving a child is not undone...
    b->Transform().SetAnchoredPosition({400, 400});
    Step();
    EXPECT_EQ(b->Transform().AnchoredPosition(), (Vector2{400, 400}));
    // ...but a size change of a sibling lays the list out again.
    a->Transform().SetSizeDelta({1, 50});
    Step();
    EXPECT_EQ(b->Transform().AnchoredPosition(), (Vector2{150, -110}));
}

TEST_F(LayoutRebuilderTest, ASwitchedOffGroupLeavesChildrenFreeAndSnapsThemBackWhenOn) {
    GameObject* list = GameObject::Create("List");
    VerticalLayoutGroup* group = MakeList(list);
    Item(list, "a", 100);
    GameObject* b = Item(list, "b", 100);
    Step();
    group->SetEnabled(false);
    b->Transform().SetAnchoredPosition({0, 0});
    Item(list, "c", 100);
    Step();
    EXPECT_EQ(b->Transform().AnchoredPosition(), (Vector2{0, 0}));
    group->SetEnabled(true);
    Step();
    EXPECT_EQ(b->Transform().AnchoredPosition(), (Vector2{150, -160}));
    EXPECT_EQ(list->Find("c")->Transform().AnchoredPosition(), (Vector2{150, -270}));
}

TEST_F(LayoutRebuilderTest, ControlledHeightFollowsATextsPreferredSize) {
    GameObject* list = GameObject::Create("List");
    VerticalLayoutGroup* group = MakeList(list);
    group->SetChildControlHeight(true);
    GameObject* label = GameObject::Create("Label", list);
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(40);
    Text::SetMeasure([](const Text& t) { return Vector2{10.0f, t.GetText().size() * 10.0f}; });
    text->SetText("abc");
    Step();
    EXPECT_EQ(label->Transform().SizeDelta().y, 30);
    text->SetText("abcdef");
    Step();
    EXPECT_EQ(label->Transform().SizeDelta().y, 60);
    Text::SetMeasure({});
}

}  // namespace
